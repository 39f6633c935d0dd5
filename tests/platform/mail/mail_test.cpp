#include <gtest/gtest.h>

#include "platform/mail/fake_mail_server.h"
#include "platform/mail/mail_error.h"
#include "platform/mail/mime.h"
#include "platform/mail/pop3.h"
#include "platform/mail/smtp.h"
#include "support/temp_folder.h"

namespace {

TEST(Mail, SendsAMessageWithAttachmentsThatReadsBack) {
  testing_support::TempFolder temp;
  const std::string picture = temp.write("cake.jpg", std::string("\xff\xd8\x00" "binary\r\n.\r\n", 14));
  const std::string db = temp.write("09032001.cmc", "database");
  FakeMailServer server(FakeMailServer::Kind::Smtp);
  mail::OutgoingMail m{"me@home.test", {"you@there.test", "them@there.test"}, "Crème brûlée", "Line 1\r\n.\r\nLine 3",
                       {db, picture}};
  mail::sendMessage(server.address(), m.from, m.to, mail::buildMessage(m), 10);

  auto received = server.messages();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].from, "me@home.test");
  EXPECT_EQ(received[0].to, (std::vector<std::string>{"you@there.test", "them@there.test"}));
  const std::string saved = temp.write("Email1.mai", received[0].data);
  temp.write("in/.keep", "");
  EXPECT_EQ(mail::saveAttachments(saved, temp.file("in")), (std::vector<std::string>{"09032001.cmc", "cake.jpg"}));
  EXPECT_EQ(testing_support::TempFolder::read(temp.file("in/cake.jpg")), std::string("\xff\xd8\x00" "binary\r\n.\r\n", 14));
  // A line holding only "." does not end the message early.
  EXPECT_NE(received[0].data.find("Line 1\r\n.\r\nLine 3"), std::string::npos);
}

TEST(Mail, SendFailuresRaise) {
  FakeMailServer server(FakeMailServer::Kind::Smtp);
  server.refuseRecipients = true;
  const std::string message = mail::buildMessage({"me@home.test", {"x@y.test"}, "s", "b", {}});
  EXPECT_THROW(mail::sendMessage(server.address(), "me@home.test", {"x@y.test"}, message, 10), mail::Error);
  EXPECT_THROW(mail::buildMessage({"me@home.test", {"x@y.test"}, "s", "b", {"/nonexistent/file"}}), mail::Error);
  // Nobody listens on the server's port once it is gone.
  std::string closed;
  {
    FakeMailServer gone(FakeMailServer::Kind::Smtp, 1);
    closed = gone.address();
  }
  EXPECT_THROW(mail::sendMessage(closed, "me@home.test", {"x@y.test"}, message, 5), mail::Error);
}

TEST(Mail, Pop3CountsReadsAndDeletes) {
  FakeMailServer server(FakeMailServer::Kind::Pop3);
  server.mailbox = {"Subject: one\r\nFrom: a@b.test\r\n\r\nbody one\r\n.dotted\r\n",
                    "Subject: two\r\nFrom: c@d.test\r\n\r\nbody two\r\n"};
  {
    mail::Pop3Session pop(server.address(), "cook", "secret", 10);
    EXPECT_EQ(pop.count(), 2);
    EXPECT_EQ(pop.top(2, 0), "Subject: two\r\nFrom: c@d.test\r\n");
    EXPECT_EQ(pop.retrieve(1), server.mailbox[0]);
    pop.remove(1);
    EXPECT_EQ(pop.count(), 1);
    pop.quit();
    EXPECT_THROW(pop.count(), mail::Error);
  }
  EXPECT_EQ(server.mailboxNow().size(), 1u);
  for (const std::string& c : server.commands()) EXPECT_EQ(c.find("secret"), std::string::npos) << c;
  EXPECT_THROW(mail::Pop3Session(server.address(), "cook", "wrong", 10), mail::Error);
}

TEST(Mail, ServersAreUrls) {
  EXPECT_EQ(mail::serverUrl("smtp", "mail.test", 25), "smtp://mail.test:25/");
  EXPECT_EQ(mail::serverUrl("pop3", "mail.test:1100", 110), "pop3://mail.test:1100/");
  EXPECT_EQ(mail::serverUrl("smtp", "smtps://mail.test:465", 25), "smtps://mail.test:465/");
}

TEST(Mail, AddressesAreChecked) {
  for (const char* good : {"a@b.test", "<a.b@c.d.test>"}) EXPECT_TRUE(mail::isValidAddress(good)) << good;
  for (const char* bad : {"", "a", "a@", "@b.test", "a@b", "a b@c.test", "a@b.test>", "a@@b.test", "a@b.test,c@d.test"})
    EXPECT_FALSE(mail::isValidAddress(bad)) << bad;
}

TEST(Mail, ReceivedFileNamesCannotLeaveTheFolder) {
  testing_support::TempFolder temp;
  const std::string message =
      "From: a@b.test\r\nSubject: x\r\nMIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=\"B\"\r\n\r\n"
      "--B\r\nContent-Type: text/plain\r\n\r\nhi\r\n"
      "--B\r\nContent-Type: application/octet-stream\r\nContent-Disposition: attachment; filename=\"../../evil.txr\"\r\n"
      "\r\nbad\r\n--B\r\nContent-Type: application/octet-stream\r\nContent-Disposition: attachment; filename=\"..\"\r\n"
      "\r\nbad\r\n--B--\r\n";
  const std::string saved = temp.write("m.mai", message);
  temp.write("in/.keep", "");
  EXPECT_EQ(mail::saveAttachments(saved, temp.file("in")), std::vector<std::string>{"evil.txr"});
  EXPECT_FALSE(std::filesystem::exists(temp.file("evil.txr")));
  EXPECT_THROW(mail::saveAttachments(temp.file("missing.mai"), temp.file("in")), mail::Error);
}

}  // namespace
