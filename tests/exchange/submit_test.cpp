/*
 * Drives the submit dialog and the mail sending behind it against a fake SMTP server. SetUp fills
 * the global mail settings, identity and current recipe, which the dialog and the sending code
 * read, so a test changes a global to provoke one failure. Message boxes and the dialog's script
 * are queued as expectations before the dialog opens. Afterwards the tests look at the server's
 * messages, the globals, the mail status and the outbox folder.
 */
#include <gtest/gtest.h>

#include "data/fixtures/fixtures.h"
#include "data/globals.h"
#include "data/mail_settings.h"
#include "data/settings.h"
#include "data/texts.h"
#include "exchange/exchange_env.h"
#include "exchange/fmSubmit.h"
#include "exchange/mail_status.h"
#include "exchange/submission.h"
#include "platform/mail/fake_mail_server.h"

namespace {

class SubmitTest : public ::testing::Test {
 protected:
  ExchangeEnv env;
  FakeMailServer server{FakeMailServer::Kind::Smtp};

  void SetUp() override {
    // The environment's own database is closed before gdbRecipes is pointed at a new one with
    // recipe rows, since sending needs a recipe to write out.
    gdbRecipes.Close();
    gdbRecipes = fixtures::createRecipeDatabase(env.program + "full.cmc", schema::Version::V200);
    fixtures::addRecipes(gdbRecipes, 1);
    glngCurrentRecipeCode = 11;
    gstrRecipeName = "Recipe 11";
    gstrSmtpServer = server.address();
    gstrPOPServer = "pop.test";
    gstrMailUser = "cook";
    gstrMailPassword = "secret";
    gstrSenderEmail = "cook@home.test";
    gstrUserName = "Old";
    gstrUserAddress = gstrUserCity = gstrUserCountry = "";
  }
  // The script has to be queued before Show: the window is modal, so the script is what clicks its
  // buttons and lets Show return.
  void submit(std::function<void(fmSubmit&)> script) {
    env.fakes.modal.expect<fmSubmit>(script);
    vb::form<fmSubmit>().Show(vb::vbModal);
  }
  bool outboxEmpty() const { return std::filesystem::is_empty(env.outbox()); }
};

TEST_F(SubmitTest, SendsTheRecipeTextWithTheTrimmedIdentity) {
  env.fakes.msgbox.expect(vb::vbInformation, fctGetText(1352));
  submit([&](fmSubmit& f) {
    EXPECT_EQ(f.txName.Text(), "Old");
    EXPECT_NE(f.lbIntro.Caption().find("'Recipe 11'"), std::string::npos);
    env.screenshot(f, "fmSubmit");
    f.txName.setText("  Ann Cook ");
    f.txCountry.setText(" France");
    f.cmdYes.click();
  });
  EXPECT_FALSE(vb::isLoaded<fmSubmit>());
  EXPECT_EQ(gstrUserName, "Ann Cook");
  EXPECT_EQ(fctGetSetting("User", "Country"), "France");
  auto sent = server.messages();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].to, std::vector<std::string>{SubmissionAddress});
  EXPECT_EQ(sent[0].from, "cook@home.test");
  // The body keeps a line for each identity field even when empty: after the name come two blank
  // lines for the address and city cleared in SetUp, then the country without its leading blank.
  EXPECT_NE(sent[0].data.find("Ann Cook\r\n\r\n\r\nFrance\r\ncook@home.test\r\n\r\n11\r\nRecipe 11"), std::string::npos);
  // One attachment: the recipe text, a .txr file; gone from Outbox/ again.
  EXPECT_NE(sent[0].data.find(".txr"), std::string::npos);
  EXPECT_EQ(sent[0].data.find(".jpg"), std::string::npos);
  EXPECT_TRUE(outboxEmpty());
  EXPECT_EQ(fctMailStatus(), "");
}

TEST_F(SubmitTest, NoSavesNothingAndABlankNameIsRefused) {
  env.fakes.msgbox.expect(vb::vbInformation, fctGetText(1349));
  submit([](fmSubmit& f) {
    f.txName.setText("Changed");
    f.cmdNo.click();
  });
  EXPECT_EQ(gstrUserName, "Old");

  // A blank name leaves the dialog open after its message, so the script must still press No,
  // which brings the second message.
  env.fakes.msgbox.expect(vb::vbInformation, fctGetText(1350) + fctGetText(1351));
  env.fakes.msgbox.expect(vb::vbInformation, fctGetText(1349));
  submit([](fmSubmit& f) {
    f.txName.setText("   ");
    f.cmdYes.click();
    EXPECT_TRUE(f.Visible());
    f.cmdNo.click();
  });
  EXPECT_TRUE(server.messages().empty());
}

TEST(MailSettings, EachMissingSettingIsReportedOnce) {
  ExchangeEnv env;
  for (std::string* missing : {&gstrPOPServer, &gstrSmtpServer, &gstrMailUser, &gstrMailPassword}) {
    // All four are set again on each pass, so exactly one is empty when the second check runs.
    gstrPOPServer = gstrSmtpServer = gstrMailUser = gstrMailPassword = "set";
    EXPECT_TRUE(fctCheckEmailSettings());
    *missing = "";
    env.fakes.msgbox.expect(vb::vbExclamation, fctGetText(1373) + "\r" + fctGetText(1374)).title("Cookvault Software ");
    EXPECT_FALSE(fctCheckEmailSettings());
  }
}

TEST_F(SubmitTest, FailuresSendNothingAndLeaveNoFile) {
  // Missing settings keep the dialog open; the identity is saved already.
  gstrPOPServer = "";
  env.fakes.msgbox.expect(vb::vbExclamation, fctGetText(1373) + "\r" + fctGetText(1374));
  env.fakes.msgbox.expect(vb::vbInformation, fctGetText(1349));
  submit([](fmSubmit& f) {
    f.txName.setText("Ann");
    f.cmdYes.click();
    EXPECT_TRUE(f.Visible());
    f.cmdNo.click();
  });
  EXPECT_EQ(gstrUserName, "Ann");

  // A refused sender and a refused recipient end with the engine's text.
  gstrPOPServer = "pop.test";
  for (bool refuse : {false, true}) {
    // Each pass has a single cause: first an empty sender with a server that accepts recipients,
    // then a good sender with a server that refuses them.
    gstrSenderEmail = refuse ? "cook@home.test" : "";
    server.refuseRecipients = refuse;
    long code = 11;
    EXPECT_FALSE(fctSubmitRecipeByEmail(code, "Recipe 11", "Ann", "", "", ""));
    EXPECT_FALSE(fctMailStatus().empty());
    EXPECT_TRUE(outboxEmpty());
  }
  EXPECT_TRUE(server.messages().empty());
}

}  // namespace
