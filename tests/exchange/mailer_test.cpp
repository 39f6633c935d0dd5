/*
 * Drives the mail window through its controls, first against a fake SMTP server and then against
 * real mail servers, and checks what arrives. Tests queue the message box they expect and hand
 * mailer() a script that works the window while it is shown modally. Window, server address and
 * basket meet in global settings and the global recipe database, so the fixtures fill these before
 * a window opens. The last test carries an exchange mail on through the receive window and an
 * inbox tick into a second database.
 */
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
#include "platform/mail/real_mail_servers.h"

namespace {

class MailerTest : public ::testing::Test {
 protected:
  ExchangeEnv env;
  FakeMailServer server{FakeMailServer::Kind::Smtp};

  void SetUp() override {
    fillSenderDatabase(gdbRecipes);
    // The file has to exist in Photos/ for a mail to carry it; the tests below look for banana.jpg
    // in what was sent.
    env.folder.write("prog/Photos/banana.jpg", jpegBytes("jpeg"));
    gstrDatabasePath = env.program;
    gstrDatabaseName = "recipes.cmc";
    gstrSmtpServer = server.address();
    gstrSenderEmail = "cook@home.test";
  }
  // The script is queued before Show, because a modal Show returns only once the window has
  // closed. Scripts therefore end by clicking cmdExit.
  void mailer(std::function<void(fmMailer&)> script) {
    env.fakes.modal.expect<fmMailer>(script);
    vb::form<fmMailer>().Show(vb::vbModal);
  }
};

TEST(AddressList, WrapsEachAddress) {
  EXPECT_EQ(fctFormatAddressList("a@b.test"), "<a@b.test>");
  EXPECT_EQ(fctFormatAddressList(" a@b.test , c@d.test"), "<a@b.test>,<c@d.test>");
  // An empty entry is kept as <> and not dropped, so three fields between commas give three
  // results.
  EXPECT_EQ(fctFormatAddressList("a@b.test,,c@d.test"), "<a@b.test>,<>,<c@d.test>");
  EXPECT_EQ(fctSeparatorLine(), std::string(71, '_') + "\r\n" + fctGetText(1206));
}

TEST_F(MailerTest, SendsOneTextMailPerBasketRecipe) {
  env.fakes.msgbox.expect(vb::vbInformation, fctGetText(1208));
  mailer([&](fmMailer& f) {
    EXPECT_EQ(f.ssList.Rows(), 4);
    for (long row = 0; row < 4; ++row) EXPECT_EQ(f.ssList.cellDisplay(row, 2), "") << row;
    env.screenshot(f, "fmMailer");
    // The outer blanks and the one after the comma must not reach the envelope: the server has to
    // see two bare addresses.
    f.eTo.setText(" you@there.test, them@there.test ");
    f.eMessage.setText("Try these!");
    f.cmdSend.click();
    EXPECT_TRUE(f.cmdSend.Enabled());
    f.cmdExit.click();
  });
  const auto sent = server.messages();
  // An ASSERT, because the lines below index into the list.
  ASSERT_EQ(sent.size(), 4u);
  EXPECT_EQ(sent[0].to, (std::vector<std::string>{"you@there.test", "them@there.test"}));
  EXPECT_NE(sent[1].data.find("Subject: Cookvault Software: Banana bread"), std::string::npos);
  EXPECT_NE(sent[1].data.find("Try these!"), std::string::npos);
  EXPECT_NE(sent[1].data.find("banana.jpg"), std::string::npos);
  // The closing quote ties the search to a quoted file name; the bare name elsewhere in the mail
  // would not fail it.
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
    // Copied out while the form is alive, since the path is checked once more after the window has
    // closed.
    exportFile = f.mExport.fctExportPath();
    EXPECT_TRUE(env.exists(exportFile));
    f.cmdExit.click();
  });
  // The staged export goes when the window closes.
  EXPECT_FALSE(env.exists(exportFile));
  const auto sent = server.messages();
  ASSERT_EQ(sent.size(), 1u);
  // The text alone, without the [4] that the window appends, has to be recognised.
  EXPECT_TRUE(fctIsExchangeSubject(fctGetText(1207)));
  // saveAttachments takes the path of a stored mail, so the raw data is written to disk first.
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
    // One bad address stops the whole send, the good one beside it included.
    f.eTo.setText("you@there.test, not an address");
    f.cmdSend.click();
    // Compares only the tail of the status, leaving open what stands before text 1178.
    EXPECT_EQ(fctMailStatus().substr(fctMailStatus().size() - fctGetText(1178).size()), fctGetText(1178));
    f.eTo.setText("");
    f.cmdSend.click();
    EXPECT_EQ(fctMailStatus(), fctGetText(1200));
    // An empty basket makes the export fail.
    exec(gdbRecipes, {"UPDATE Recipe SET Selected = No"});
    // The address is valid this time and the basket was just emptied, so it is the export behind
    // mode 1 that stops the send.
    f.optSendAs(1).setValue(true);
    f.eTo.setText("you@there.test");
    f.cmdSend.click();
    f.cmdExit.click();
  });
  EXPECT_TRUE(server.messages().empty());
}

}  // namespace

namespace {

// A refused send shows the server's own words.
TEST_F(MailerTest, ARefusedSendShowsTheServersReply) {
  server.refuseRecipients = true;
  mailer([&](fmMailer& f) {
    f.eTo.setText("you@there.test");
    f.cmdSend.click();
    // Searched for anywhere in the status, which may hold more than the reply itself.
    EXPECT_NE(fctMailStatus().find("550 No such user"), std::string::npos) << fctMailStatus();
    f.cmdExit.click();
  });
}

class MailerRealServersTest : public MailerTest {
 protected:
  RealMailServers servers;
  void SetUp() override {
    // Must come first: the base points gstrSmtpServer at the fake server, and the next line
    // replaces that address.
    MailerTest::SetUp();
    gstrSmtpServer = servers.smtpAddress();
    gstrPOPServer = servers.popAddress();
    gstrMailUser = servers.user;
    gstrMailPassword = servers.password;
  }
};

// Length of the longest line without its LF; a CR before it counts. "ab\r\ncd" gives 3 for the
// first line and 2 for the rest, so 3.
std::size_t longestLine(const std::string& text) {
  std::size_t longest = 0, start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    longest = std::max(longest, end - start);
  // The text after the last LF is a line too; for an empty text this gives 0.
  return std::max(longest, text.size() - start);
}

// A note far longer than a mail line may be: every basket recipe still
// goes out, no line on the wire over 998 octets.
TEST_F(MailerRealServersTest, ALongNoteDoesNotStopTheBasket) {
  exec(gdbRecipes, {"UPDATE Recipe SET Note = '" + std::string(3000, 's') + "' WHERE Name = 'Banana bread'"});
  env.fakes.msgbox.expect(vb::vbInformation, fctGetText(1208));
  mailer([&](fmMailer& f) {
    f.eTo.setText("cook@home.test");
    f.cmdSend.click();
    f.cmdExit.click();
  });
  const auto box = servers.mailbox();
  ASSERT_EQ(box.size(), 4u) << servers.logs();
  for (const std::string& m : box) EXPECT_LE(longestLine(m), 1000u);  // 998 and CR LF
  std::string banana;
  // Picked by subject, so the test does not depend on the order of the mailbox.
  for (const std::string& m : box)
    if (m.find("Subject: Cookvault Software: Banana bread") != std::string::npos) banana = m;
  // Undoes the soft line breaks of quoted-printable, "=" before CR LF, three octets each. The
  // letter s is never escaped there, so the note must then appear as one unbroken run of 3000.
  for (std::size_t at; (at = banana.find("=\r\n")) != std::string::npos;) banana.erase(at, 3);
  EXPECT_NE(banana.find(std::string(3000, 's')), std::string::npos) << banana.substr(0, 3000);
}

// Sender's mailer, the real servers, receive window and inbox import.
TEST_F(MailerRealServersTest, AnExchangeTravelsFromBasketToRecipeDatabase) {
  env.fakes.msgbox.expect(vb::vbInformation, fctGetText(1208));
  mailer([&](fmMailer& f) {
    f.optSendAs(1).setValue(true);
    f.optSendAs(1).click();
    f.eTo.setText("cook@home.test");
    f.cmdSend.click();
    f.cmdExit.click();
  });
  ASSERT_EQ(servers.mailbox().size(), 1u) << servers.logs();

  // From here on the global database is the receiver's, so the recipes found at the end must have
  // come through the mail.
  gdbRecipes.Close();
  gdbRecipes = env.createDatabase("receiver.cmc");
  env.fakes.modal.expect<fmGetEmail>([](fmGetEmail& f) {
    // A failed ASSERT leaves only this script, not the test around it.
    ASSERT_EQ(f.lvEmail.itemCount(), 1);
    f.cmdGoDownload.click();
    f.cmdCancel.click();
  });
  vb::form<fmGetEmail>().Show(vb::vbModal);
  EXPECT_TRUE(servers.mailbox().empty());

  // The window has fetched the mail and emptied the mailbox; the tick imports what now lies in the
  // inbox.
  subInboxTick(nullptr);
  // Sorting by Code also shows that the recipes were numbered in this order on arrival.
  EXPECT_EQ(rows(gdbRecipes, "SELECT Name FROM Recipe ORDER BY Code"),
            (std::vector<std::string>{"Apple pie", "Banana bread", "Cherry tart", "Date cake"}));
  EXPECT_EQ(rows(gdbRecipes, "SELECT Count(*) FROM Details"), std::vector<std::string>{"5"});
  EXPECT_TRUE(fctListInbox("*.*").empty());
}

}  // namespace
