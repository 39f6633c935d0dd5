#include <gtest/gtest.h>

#include "data/globals.h"
#include "data/texts.h"
#include "exchange/exchange_env.h"
#include "exchange/fmGetEmail.h"
#include "exchange/fmMailer.h"
#include "exchange/inbox_files.h"
#include "exchange/inbox_poll.h"
#include "exchange/mail_status.h"
#include "platform/mail/fake_mail_server.h"
#include "platform/mail/mime.h"

namespace {

class MailerTest : public ::testing::Test {
 protected:
  ExchangeEnv env;
  FakeMailServer server{FakeMailServer::Kind::Smtp};

  void SetUp() override {
    fillSenderDatabase(gdbRecipes);
    env.folder.write("prog/Photos/banana.jpg", "jpeg");
    gstrDatabasePath = env.program;
    gstrDatabaseName = "recipes.cmc";
    gstrSmtpServer = server.address();
    gstrSenderEmail = "cook@home.test";
  }
  void mailer(std::function<void(fmMailer&)> script) {
    env.fakes.modal.expect<fmMailer>(script);
    vb::form<fmMailer>().Show(vb::vbModal);
  }
};

TEST(AddressList, WrapsEachAddress) {
  EXPECT_EQ(fctFormatAddressList("a@b.test"), "<a@b.test>");
  EXPECT_EQ(fctFormatAddressList(" a@b.test , c@d.test"), "<a@b.test>,<c@d.test>");
  EXPECT_EQ(fctFormatAddressList("a@b.test,,c@d.test"), "<a@b.test>,<>,<c@d.test>");
  EXPECT_EQ(fctSeparatorLine(), std::string(71, '_') + "\r\n" + fctGetText(1206));
}

TEST_F(MailerTest, SendsOneTextMailPerBasketRecipe) {
  env.fakes.msgbox.expect(vb::vbInformation, fctGetText(1208));
  mailer([&](fmMailer& f) {
    EXPECT_EQ(f.ssList.Rows(), 4);
    for (long row = 0; row < 4; ++row) EXPECT_EQ(f.ssList.cellDisplay(row, 2), "") << row;
    env.screenshot(f, "fmMailer");
    f.eTo.setText(" you@there.test, them@there.test ");
    f.eMessage.setText("Try these!");
    f.cmdSend.click();
    EXPECT_TRUE(f.cmdSend.Enabled());
    f.cmdExit.click();
  });
  const auto sent = server.messages();
  ASSERT_EQ(sent.size(), 4u);
  EXPECT_EQ(sent[0].to, (std::vector<std::string>{"you@there.test", "them@there.test"}));
  EXPECT_NE(sent[1].data.find("Subject: Cookvault Software: Banana bread"), std::string::npos);
  EXPECT_NE(sent[1].data.find("Try these!"), std::string::npos);
  EXPECT_NE(sent[1].data.find("banana.jpg"), std::string::npos);
  EXPECT_EQ(sent[0].data.find("missing.jpg\""), std::string::npos);
  EXPECT_EQ(fctMailStatus(), "");
}

TEST_F(MailerTest, SendsOneExchangeMailThatTheReceiverCanMerge) {
  env.fakes.msgbox.expect(vb::vbInformation, fctGetText(1208));
  std::string exportFile;
  mailer([&](fmMailer& f) {
    f.optSendAs(1).setValue(true);
    f.optSendAs(1).click();
    EXPECT_EQ(f.eSubject.Caption(), fctGetText(1207) + "[4]");
    f.eTo.setText("you@there.test");
    f.cmdSend.click();
    exportFile = f.mExport.fctExportPath();
    EXPECT_TRUE(env.exists(exportFile));
    f.cmdExit.click();
  });
  // The staged export goes when the window closes.
  EXPECT_FALSE(env.exists(exportFile));
  const auto sent = server.messages();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_TRUE(fctIsExchangeSubject(fctGetText(1207)));
  const std::string saved = env.folder.write("prog/Inbox/Email1.mai", sent[0].data);
  const auto names = mail::saveAttachments(saved, env.inbox());
  // Two recipes share banana.jpg: attached twice, saved once.
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[1], "banana.jpg");
  EXPECT_TRUE(env.exists(env.inbox(names[0])));
}

TEST_F(MailerTest, RefusedAddressesAndAFailedExportSendNothing) {
  env.fakes.msgbox.expect(vb::vbInformation, fctGetText(1202)).title(MailBoxTitle);
  mailer([&](fmMailer& f) {
    f.eTo.setText("you@there.test, not an address");
    f.cmdSend.click();
    EXPECT_EQ(fctMailStatus().substr(fctMailStatus().size() - fctGetText(1178).size()), fctGetText(1178));
    f.eTo.setText("");
    f.cmdSend.click();
    EXPECT_EQ(fctMailStatus(), fctGetText(1200));
    // An empty basket makes the export fail.
    exec(gdbRecipes, {"UPDATE Recipe SET Selected = No"});
    f.optSendAs(1).setValue(true);
    f.eTo.setText("you@there.test");
    f.cmdSend.click();
    f.cmdExit.click();
  });
  EXPECT_TRUE(server.messages().empty());
}

}  // namespace

namespace {

// Sender's mailer, receiver's mailbox, receive window and inbox import.
TEST_F(MailerTest, AnExchangeTravelsFromBasketToRecipeDatabase) {
  env.fakes.msgbox.expect(vb::vbInformation, fctGetText(1208));
  mailer([&](fmMailer& f) {
    f.optSendAs(1).setValue(true);
    f.optSendAs(1).click();
    f.eTo.setText("friend@far.test");
    f.cmdSend.click();
    f.cmdExit.click();
  });
  ASSERT_EQ(server.messages().size(), 1u);

  FakeMailServer pop(FakeMailServer::Kind::Pop3);
  pop.mailbox = {server.messages()[0].data};
  gstrPOPServer = pop.address();
  gstrMailUser = "cook";
  gstrMailPassword = "secret";
  gdbRecipes.Close();
  gdbRecipes = env.createDatabase("receiver.cmc");
  env.fakes.modal.expect<fmGetEmail>([](fmGetEmail& f) {
    f.cmdGoDownload.click();
    f.cmdCancel.click();
  });
  vb::form<fmGetEmail>().Show(vb::vbModal);
  EXPECT_TRUE(pop.mailboxNow().empty());

  subInboxTick(nullptr);
  EXPECT_EQ(rows(gdbRecipes, "SELECT Name FROM Recipe ORDER BY Code"),
            (std::vector<std::string>{"Apple pie", "Banana bread", "Cherry tart", "Date cake"}));
  EXPECT_EQ(rows(gdbRecipes, "SELECT Count(*) FROM Details"), std::vector<std::string>{"5"});
  EXPECT_TRUE(fctListInbox("*.*").empty());
}

}  // namespace
