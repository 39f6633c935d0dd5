// The mail windows and the inbox import, reached from the main window.

#include <algorithm>
#include <filesystem>

#include "app_env.h"
#include "data/globals.h"
#include "data/settings.h"
#include "data/texts.h"
#include "platform/jet/dao.h"
#include "platform/vb/convert.h"
#include "shell/fmMain.h"
#if defined(COOKVAULT_APP_HAS_BROWSER) && defined(COOKVAULT_APP_HAS_EXCHANGE)
#include "browser/fmRecipe2.h"
#include "exchange/fmGetEmail.h"
#include "exchange/fmMailer.h"
#include "exchange/fmSubmit.h"
#include "platform/mail/fake_mail_server.h"
#include "platform/mail/mime.h"
#endif

namespace {

#if defined(COOKVAULT_APP_HAS_BROWSER) && defined(COOKVAULT_APP_HAS_EXCHANGE)

class AppMail : public AppFlow {
 protected:
  void SetUp() override {
    AppFlow::SetUp();
    writeSettings("[Email]\nPOP=" + pop.address() + "\nSmtp=" + smtp.address() +
                  "\nUserName=cook\nPassword=" + vb::CStr(fctEncodeValue(std::string("secret"))) +
                  "\nSenderEmail=cook@home.test\n");
  }
  FakeMailServer pop{FakeMailServer::Kind::Pop3};
  FakeMailServer smtp{FakeMailServer::Kind::Smtp};
};

TEST_F(AppMail, ReceiveSendAndSubmitOpenTheirWindows) {
  ASSERT_TRUE(startProgram());
  fmMain& m = vb::form<fmMain>();
  fmRecipe2& r = vb::form<fmRecipe2>();

  // Receive: the window connects to the mailbox as it shows, finds nothing
  // to fetch, says so and closes before its modal loop would start.
  pop.mailbox = {mail::buildMessage({"friend@home.test", {"cook@home.test"}, "Hello", "Hi", {}})};
  fakes.msgbox.expect(vb::vbInformation, fctGetText(1159));
  m.mnuGetEmail.click();
  EXPECT_TRUE(fakes.msgbox.done());
  EXPECT_FALSE(vb::isLoaded<fmGetEmail>());
  const std::vector<std::string> commands = pop.commands();
  EXPECT_NE(std::find(commands.begin(), commands.end(), "USER cook"), commands.end())
      << ::testing::PrintToString(commands);
  EXPECT_EQ(pop.mailboxNow().size(), 1u);

  // Send: the basket's recipes go to the mailer.
  r.tlbBasket.clickButton("AddToBasket");
  bool sendShown = false;
  fakes.modal.expect<fmMailer>([&](fmMailer& f) {
    sendShown = true;
    f.cmdExit.click();
  });
  m.mnuSendEmail.click();
  EXPECT_TRUE(sendShown);
  EXPECT_TRUE(smtp.messages().empty());

  // Submit: declined, with its message.
  bool submitShown = false;
  fakes.msgbox.expect(vb::vbInformation, fctGetText(1349));
  fakes.modal.expect<fmSubmit>([&](fmSubmit& f) {
    submitShown = true;
    f.cmdNo.click();
  });
  m.mnuSubmitRecipe.click();
  EXPECT_TRUE(submitShown);
  EXPECT_FALSE(vb::isLoaded<fmSubmit>());
}

// An exchange mail's export database, received into the inbox, brings the
// basket's recipes back as new ones with their ingredient lines.
TEST_F(AppMail, AnExchangeMailSentComesBackThroughTheInbox) {
  ASSERT_TRUE(startProgram());
  fmMain& m = vb::form<fmMain>();
  fmRecipe2& r = vb::form<fmRecipe2>();
  r.tlbBasket.clickButton("AddToBasket");
  m.mnuNextRecipe.click();
  r.tlbBasket.clickButton("AddToBasket");
  ASSERT_EQ(count("Recipe", "Selected = Yes"), 2);
  const long lines = count("Details", "CodeRecipe IN (SELECT Code FROM Recipe WHERE Selected = Yes)");

  fakes.msgbox.expect(vb::vbInformation, fctGetText(1208));
  fakes.modal.expect<fmMailer>([](fmMailer& f) {
    f.optSendAs(1).click();
    f.eTo.setText("friend@home.test");
    f.cmdSend.click();
    f.cmdExit.click();
  });
  m.mnuSendEmail.click();
  const auto sent = smtp.messages();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].to, std::vector<std::string>{"friend@home.test"});

  std::vector<std::filesystem::path> exports;
  for (const auto& entry : std::filesystem::directory_iterator(program + "Outbox"))
    if (entry.path().extension() == ".cmc") exports.push_back(entry.path());
  ASSERT_EQ(exports.size(), 1u);
  std::filesystem::copy_file(exports[0], program + "Inbox/" + exports[0].filename().string());
  fakes.clock.advance(10'000);
  EXPECT_EQ(count("Recipe"), 14);
  EXPECT_EQ(r.ssList.Rows(), 14);
  EXPECT_EQ(count("Recipe", "Name IN (SELECT Name FROM Recipe WHERE Selected = Yes) AND Selected = No"), 2);
  EXPECT_EQ(count("Details", "CodeRecipe IN (SELECT Code FROM Recipe WHERE Name IN "
                             "(SELECT Name FROM Recipe WHERE Selected = Yes) AND Selected = No)"),
            lines);
  EXPECT_TRUE(std::filesystem::is_empty(program + "Inbox"));
}

// ---- Inbox ---------------------------------------------------------------------------

TEST_F(AppFlow, TheInboxTickImportsATextRecipe) {
  ASSERT_TRUE(startProgram());
  fmRecipe2& r = vb::form<fmRecipe2>();
  const std::string file = temp.write("program/Inbox/soda.txr",
                                      "Lemon soda\r\nDrinks\r\n2\r\nglass\r\n\r\n1\r\n\r\n"
                                      "1\r\ncup\r\nlemon juice\r\n-\r\nStir.\r\n");
  fakes.clock.advance(9'999);
  EXPECT_EQ(count("Recipe"), 12);
  fakes.clock.advance(1);
  EXPECT_EQ(count("Recipe", "Name = 'Lemon soda'"), 1);
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_EQ(r.ssList.Rows(), 13);
  // The timer is armed again for the next tick.
  EXPECT_EQ(vb::form<fmMain>().Timer1.Interval(), 10000);
}

#else

TEST_F(AppFlow, TheInboxTickImportsATextRecipe) {
  GTEST_SKIP() << "the exchange is not linked into the program yet";
}

#endif

}  // namespace
