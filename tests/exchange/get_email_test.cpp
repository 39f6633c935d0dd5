#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "data/globals.h"
#include "data/texts.h"
#include "exchange/exchange_env.h"
#include "exchange/fmGetEmail.h"
#include "exchange/inbox_files.h"
#include "exchange/inbox_poll.h"
#include "exchange/mail_engine.h"
#include "exchange/mail_status.h"
#include "platform/mail/fake_mail_server.h"
#include "platform/mail/mime.h"
#include "platform/mail/real_mail_servers.h"
#include "platform/mail/smtp.h"

namespace {

std::string plainMail(const std::string& subject) {
  return mail::buildMessage({"friend@home.test", {"cook@home.test"}, subject, "Hello", {}});
}

// An exchange mail from Ann with the given files attached.
std::string exchangeMail(const std::vector<std::string>& files) {
  return mail::buildMessage({"ann@far.test", {"cook@home.test"}, fctGetText(1207) + "[2]", "Recipes", files});
}

// An exchange mail whose one attachment is named `name`.
std::string exchangeMailWithPart(const std::string& name) {
  return "From: ann@far.test\r\nSubject: " + fctGetText(1207) +
         "[1]\r\nMIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=\"B\"\r\n\r\n"
         "--B\r\nContent-Type: text/plain\r\n\r\nRecipes\r\n"
         "--B\r\nContent-Type: application/octet-stream\r\nContent-Disposition: attachment; filename=\"" +
         name + "\"\r\n\r\ndata\r\n--B--\r\n";
}

// An exchange mail of one part after its text, given as its header lines
// and body; `type` is the message's own Content-Type line.
std::string exchangeMailOf(const std::string& type, const std::string& part) {
  return "From: ann@far.test\r\nSubject: " + fctGetText(1207) + "[1]\r\nMIME-Version: 1.0\r\n" + type +
         "\r\n\r\n--B\r\nContent-Type: text/plain\r\n\r\nRecipes\r\n--B\r\n" + part + "\r\n--B--\r\n";
}

std::vector<std::string> inboxFiles(const ExchangeEnv& env) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(env.inbox())) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class GetEmailTest : public ::testing::Test {
 protected:
  ExchangeEnv env;
  FakeMailServer server{FakeMailServer::Kind::Pop3};

  void SetUp() override {
    gstrPOPServer = server.address();
    gstrMailUser = "cook";
    gstrMailPassword = "secret";
  }
  void show() { vb::form<fmGetEmail>().Show(vb::vbModal); }
};

TEST(ExchangeSubject, MarkerAndCount) {
  struct Case {
    const char* subject;
    bool exchange;
    const char* count;
  } cases[] = {
      {"  COOKVAULT-Exchange recipes [12] ", true, "12"},
      {"cookvault-exchange ]x[3]", true, "NA"},
      {"cookvault-exchange no count", true, "NA"},
      {"cookvault-exchange []", true, ""},
      {"Re: dinner [2]", false, "2"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fctIsExchangeSubject(c.subject), c.exchange) << c.subject;
    EXPECT_EQ(fctRecipeCountOfSubject(c.subject), c.count) << c.subject;
  }
}

TEST_F(GetEmailTest, DownloadsOnlyExchangeMailsWithTheirAttachments) {
  const std::string picture = env.folder.write("out/banana.jpg", "jpeg");
  const std::string db = env.folder.write("out/09032001140507.cmc", "database");
  server.mailbox = {plainMail("Hello"),
                    mail::buildMessage({"Ann <ann@far.test>", {"cook@home.test"}, fctGetText(1207) + "[4]",
                                        "Recipes", {db, picture}}),
                    plainMail("Lunch")};
  const std::vector<std::string> before = server.mailbox;
  env.fakes.modal.expect<fmGetEmail>([&](fmGetEmail& f) {
    ASSERT_EQ(f.lvEmail.itemCount(), 1);
    EXPECT_EQ(f.lvEmail.ListItems(1).Text(), "CV");
    EXPECT_EQ(f.lvEmail.ListItems(1).SubItems(1), "4");
    EXPECT_EQ(f.lvEmail.ListItems(1).SubItems(2), "Ann ann@far.test");
    EXPECT_TRUE(f.cmdGoDownload.Enabled());
    EXPECT_EQ(f.Caption(), fctGetText(1114));
    env.screenshot(f, "fmGetEmail");
    f.cmdGoDownload.click();
    EXPECT_EQ(f.lvEmail.itemCount(), 0);
    EXPECT_FALSE(gblnDownloading);
    EXPECT_EQ(f.cmdCancel.Caption(), fctGetText(1158));
    EXPECT_FALSE(f.cmdGoDownload.Enabled());
    f.cmdCancel.click();
  });
  show();
  EXPECT_TRUE(env.exists(env.inbox("Email2.mai")));
  EXPECT_EQ(testing_support::TempFolder::read(env.inbox("09032001140507.cmc")), "database");
  EXPECT_EQ(testing_support::TempFolder::read(env.inbox("banana.jpg")), "jpeg");
  // Deleted on the server at the end of the download; the others stay.
  EXPECT_EQ(server.mailboxNow(), (std::vector<std::string>{before[0], before[2]}));
  EXPECT_EQ(fctMailStatus(), "");
  const std::string log = testing_support::TempFolder::read(env.program + "STATUS.log");
  EXPECT_NE(log.find("cook"), std::string::npos);
  EXPECT_EQ(log.find("secret"), std::string::npos);
}

TEST_F(GetEmailTest, ClosesWhenNothingCanBeFetched) {
  server.mailbox = {plainMail("Hello")};
  env.fakes.msgbox.expect(vb::vbInformation, fctGetText(1159));
  show();
  EXPECT_FALSE(vb::isLoaded<fmGetEmail>());
  EXPECT_EQ(server.mailboxNow().size(), 1u);

  gstrMailPassword = "wrong";
  env.fakes.msgbox.expect(vb::vbExclamation, fctGetText(1153)).containing();
  show();
  EXPECT_FALSE(vb::isLoaded<fmGetEmail>());
}

// A dropped connection: the deletions of the session are lost. The window
// says so, and the next download deletes the mail taken before instead of
// taking it again.
TEST_F(GetEmailTest, ALostConnectionIsReportedAndNoMailIsTakenTwice) {
  const std::string first = env.folder.write("out/first.cmc", "first");
  const std::string second = env.folder.write("out/second.cmc", "second");
  server.mailbox = {exchangeMail({first}), exchangeMail({second})};
  server.dropAfter = "DELE";
  env.fakes.msgbox.expect(vb::vbExclamation, fctGetText(1179)).containing();
  env.fakes.modal.expect<fmGetEmail>([&](fmGetEmail& f) { f.cmdGoDownload.click(); });
  show();
  EXPECT_FALSE(vb::isLoaded<fmGetEmail>());
  ASSERT_EQ(env.fakes.msgbox.log().size(), 1u);
  EXPECT_NE(env.fakes.msgbox.log()[0].prompt.find("connection to the mail server was lost"), std::string::npos)
      << env.fakes.msgbox.log()[0].prompt;
  EXPECT_EQ(server.mailboxNow().size(), 2u);
  ASSERT_TRUE(env.exists(env.inbox("first.cmc")));
  std::filesystem::remove(env.inbox("first.cmc"));  // merged meanwhile

  env.fakes.modal.expect<fmGetEmail>([&](fmGetEmail& f) {
    EXPECT_EQ(f.lvEmail.itemCount(), 2);
    f.cmdGoDownload.click();
    EXPECT_EQ(f.lvEmail.itemCount(), 0);
    f.cmdCancel.click();
  });
  show();
  EXPECT_TRUE(server.mailboxNow().empty());
  EXPECT_FALSE(env.exists(env.inbox("first.cmc")));
  EXPECT_EQ(testing_support::TempFolder::read(env.inbox("second.cmc")), "second");
}

// A part that cannot be written: the mail stays on the server, nothing of it
// stays in the inbox, and the box names the file.
TEST_F(GetEmailTest, AMailWithAPartThatCannotBeWrittenStaysOnTheServer) {
  const std::string longName = std::string(300, 'p') + ".jpg";
  server.mailbox = {exchangeMailWithPart(longName)};
  env.fakes.msgbox.expect(vb::vbExclamation, "pppp.jpg").containing();
  env.fakes.modal.expect<fmGetEmail>([&](fmGetEmail& f) { f.cmdGoDownload.click(); });
  show();
  EXPECT_EQ(server.mailboxNow().size(), 1u);
  EXPECT_TRUE(inboxFiles(env).empty()) << ::testing::PrintToString(inboxFiles(env));
}

// Two mails of one download with a text recipe of the same name, and a part
// named like the saved mail file: every file is kept (a picture, which a
// recipe names, waits on the server instead: see the real servers' test).
TEST_F(GetEmailTest, SameNamedAttachmentsAreAllKept) {
  const std::string one = env.folder.write("a/recipe.txr", "one");
  const std::string two = env.folder.write("b/recipe.txr", "two");
  server.mailbox = {exchangeMail({one}), exchangeMail({two}), exchangeMailWithPart("Email3.mai")};
  env.fakes.modal.expect<fmGetEmail>([&](fmGetEmail& f) {
    f.cmdGoDownload.click();
    f.cmdCancel.click();
  });
  show();
  EXPECT_EQ(inboxFiles(env),
            (std::vector<std::string>{"Email1.mai", "Email2.mai", "Email3.mai", "Email3_2.mai", "recipe.txr", "recipe_2.txr"}));
  EXPECT_EQ(testing_support::TempFolder::read(env.inbox("recipe.txr")), "one");
  EXPECT_EQ(testing_support::TempFolder::read(env.inbox("recipe_2.txr")), "two");
  EXPECT_NE(testing_support::TempFolder::read(env.inbox("Email3.mai")).find("Subject: "), std::string::npos);
  EXPECT_TRUE(server.mailboxNow().empty());
}

// A mail with a part that cannot be decoded as it says stays on the server
// whole, the user is told, and the download goes on with the next mail.
TEST_F(GetEmailTest, AMailThatCannotBeDecodedStaysOnTheServer) {
  const std::string mixed = "Content-Type: multipart/mixed; boundary=\"B\"";
  const std::string attachment = "Content-Type: image/jpeg\r\nContent-Disposition: attachment; filename=\"cake.jpg\"\r\n";
  struct Case {
    const char* fault;
    std::string mail;
  } cases[] = {
      {"multipart without a boundary",
       exchangeMailOf("Content-Type: multipart/mixed", attachment + "Content-Transfer-Encoding: base64\r\n\r\n/9j/4AA=")},
      {"broken base64", exchangeMailOf(mixed, attachment + "Content-Transfer-Encoding: base64\r\n\r\n/9j/4AA!!*@@#")},
      {"base64 cut short", exchangeMailOf(mixed, attachment + "Content-Transfer-Encoding: base64\r\n\r\n/9j/4AAQSk")},
      {"unknown transfer encoding", exchangeMailOf(mixed, attachment + "Content-Transfer-Encoding: x-zip\r\n\r\nPK..")},
  };
  const std::string good = env.folder.write("out/good.cmc", "database");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    server.mailbox = {c.mail, exchangeMail({good})};
    env.fakes.msgbox.expect(vb::vbExclamation, "stays on the server").containing();
    env.fakes.modal.expect<fmGetEmail>([&](fmGetEmail& f) {
      f.cmdGoDownload.click();
      EXPECT_EQ(f.lvEmail.itemCount(), 1);  // the row of the mail that stays
      f.cmdCancel.click();
    });
    show();
    EXPECT_EQ(server.mailboxNow(), std::vector<std::string>{c.mail});
    EXPECT_EQ(inboxFiles(env), (std::vector<std::string>{"Email2.mai", "good.cmc"}));
    for (const std::string& name : inboxFiles(env)) std::filesystem::remove(env.inbox(name));
  }
}

// A mail that stays on the server says which one and why, in the user's
// language, with what the user can do about it.
TEST_F(GetEmailTest, AMailThatStaysOnTheServerSaysWhyInTheUsersLanguage) {
  struct French {
    French() { glngUILanguage = 2; }
    ~French() { glngUILanguage = 1; }
  } french;
  struct Case {
    const char* fault;
    std::string mail;
    long advice;
  } cases[] = {
      {"a picture of a name that waits in the inbox", exchangeMailWithPart("cake.jpg"), 9534},
      {"a part that cannot be decoded",
       exchangeMailOf("Content-Type: multipart/mixed",
                      "Content-Type: image/jpeg\r\nContent-Disposition: attachment; filename=\"cake.jpg\"\r\n"
                      "Content-Transfer-Encoding: base64\r\n\r\n/9j/4AA="),
       9535},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    env.folder.write("prog/Inbox/cake.jpg", jpegBytes("waiting"));
    server.mailbox = {c.mail};
    env.fakes.msgbox.expect(vb::vbExclamation, fctGetText(1157) + " 1 " + fctGetText(9531)).containing();
    env.fakes.modal.expect<fmGetEmail>([&](fmGetEmail& f) {
      f.cmdGoDownload.click();
      EXPECT_NE(f.eMessage.Text().find(fctGetText(9531)), std::string::npos) << f.eMessage.Text();
      f.cmdCancel.click();
    });
    show();
    ASSERT_FALSE(env.fakes.msgbox.log().empty());
    EXPECT_NE(env.fakes.msgbox.log().back().prompt.find(fctGetText(c.advice)), std::string::npos)
        << env.fakes.msgbox.log().back().prompt;
    EXPECT_EQ(server.mailboxNow(), std::vector<std::string>{c.mail});
    for (const std::string& name : inboxFiles(env)) std::filesystem::remove(env.inbox(name));
  }
}

// A transfer that stops moving fails after the (here short) stall limit.
TEST_F(GetEmailTest, AStalledDownloadFails) {
  server.mailbox = {exchangeMail({env.folder.write("out/x.cmc", std::string(20000, 'x'))})};
  server.stallRetrieve = true;
  seeSetStallTimeout(1);
  env.fakes.msgbox.expect(vb::vbExclamation, fctGetText(1179)).containing();
  env.fakes.modal.expect<fmGetEmail>([&](fmGetEmail& f) { f.cmdGoDownload.click(); });
  show();
  seeSetStallTimeout(60);
  EXPECT_EQ(server.mailboxNow().size(), 1u);
}

class GetEmailRealServersTest : public ::testing::Test {
 protected:
  ExchangeEnv env;
  void use(const RealMailServers& servers) {
    gstrPOPServer = servers.popAddress();
    gstrMailUser = servers.user;
    gstrMailPassword = servers.password;
  }
  void show() { vb::form<fmGetEmail>().Show(vb::vbModal); }
};

// A mail that passed several servers: their trace lines push the subject
// far down the header.
TEST_F(GetEmailRealServersTest, FindsTheSubjectBelowLongTraceLines) {
  RealMailServers servers;
  use(servers);
  std::string trace;
  for (int hop = 1; hop <= 6; ++hop)
    trace += "Received: from relay" + std::to_string(hop) + ".far.test (relay" + std::to_string(hop) +
             ".far.test [192.0.2." + std::to_string(hop) + "])\r\n\tby relay" + std::to_string(hop + 1) +
             ".far.test with ESMTPS id 4Xy" + std::to_string(hop) + "\r\n\tfor <cook@home.test>; Mon, 3 Mar 2025 10:00:0" +
             std::to_string(hop) + " +0000\r\n";
  trace += "DKIM-Signature: v=1; a=rsa-sha256; d=far.test; s=mail;\r\n\tb=" + std::string(400, 'A') + "\r\n";
  const std::string db = env.folder.write("out/09032001140507.cmc", "database");
  mail::sendMessage(servers.smtpAddress(), "ann@far.test", {"cook@home.test"}, trace + exchangeMail({db}), 10);
  ASSERT_EQ(servers.mailbox().size(), 1u) << servers.logs();
  ASSERT_GT(servers.mailbox()[0].find("Subject: "), 1024u);

  env.fakes.modal.expect<fmGetEmail>([&](fmGetEmail& f) {
    ASSERT_EQ(f.lvEmail.itemCount(), 1);
    EXPECT_EQ(f.lvEmail.ListItems(1).SubItems(1), "2");
    f.cmdGoDownload.click();
    f.cmdCancel.click();
  });
  show();
  EXPECT_EQ(testing_support::TempFolder::read(env.inbox("09032001140507.cmc")), "database");
  EXPECT_TRUE(servers.mailbox().empty());
}

// The certificate cannot be verified: the box says why (and the mailbox is
// not opened).
TEST_F(GetEmailRealServersTest, ACertificateFailureShowsItsReason) {
  RealMailServers servers({.tls = true});
  use(servers);
  env.fakes.msgbox.expect(vb::vbExclamation, "certificate").containing();
  show();
  EXPECT_FALSE(vb::isLoaded<fmGetEmail>());
}

// Two exchange mails of one download, each with its own banana.jpg: the
// second stays on the server until the first is taken in, and every
// received recipe ends up with the picture it was sent with.
TEST_F(GetEmailRealServersTest, SameNamedPicturesOfTwoMailsStayWithTheirRecipes) {
  RealMailServers servers;
  use(servers);
  for (const std::string who : {"first", "second"}) {
    const std::string picture = env.folder.write(who + "/banana.jpg", jpegBytes(who));
    const std::string db = env.folder.file(who + "/" + who + ".cmc");
    std::filesystem::rename(env.receiveExport(who + ".cmc"), db);
    mail::sendMessage(servers.smtpAddress(), "ann@far.test", {"cook@home.test"}, exchangeMail({db, picture}), 10);
  }
  ASSERT_EQ(servers.mailbox().size(), 2u) << servers.logs();
  const auto download = [&] {
    env.fakes.modal.expect<fmGetEmail>([](fmGetEmail& f) {
      f.cmdGoDownload.click();
      f.cmdCancel.click();
    });
    vb::form<fmGetEmail>().Show(vb::vbModal);
    subInboxTick(nullptr);
  };
  env.fakes.msgbox.expect(vb::vbExclamation, "banana.jpg").containing();
  download();
  EXPECT_EQ(servers.mailbox().size(), 1u);
  download();
  EXPECT_TRUE(servers.mailbox().empty());
  EXPECT_EQ(rows(gdbRecipes, "SELECT Code, Picture FROM Recipe WHERE Picture Is Not Null ORDER BY Code"),
            (std::vector<std::string>{"2|banana.jpg", "4|banana.jpg", "6|banana1.jpg", "8|banana1.jpg"}));
  EXPECT_EQ(testing_support::TempFolder::read(env.photos("banana.jpg")), jpegBytes("first"));
  EXPECT_EQ(testing_support::TempFolder::read(env.photos("banana1.jpg")), jpegBytes("second"));
  EXPECT_TRUE(fctListInbox("*.*").empty());
}

}  // namespace
