/*
 * Exercises the mail client code from both ends: building and sending messages, reading and
 * deleting them by POP3, and saving their attachments. Most network tests set up a FakeMailServer,
 * drive the client against its address and then compare what the server recorded or still holds.
 * One test sends a message through RealMailServers and fetches it back. The attachment tests need
 * no network: they write a message into a temporary folder, save its parts and check which files
 * exist and what they contain.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>

#include "platform/mail/fake_mail_server.h"
#include "platform/mail/real_mail_servers.h"
#include "platform/mail/mail_error.h"
#include "platform/mail/mime.h"
#include "platform/mail/pop3.h"
#include "platform/mail/smtp.h"
#include "support/temp_folder.h"

namespace {

TEST(Mail, SendsAMessageWithAttachmentsThatReadsBack) {
  testing_support::TempFolder temp;
  // The length is given because of the zero byte, at which a plain literal would end after two
  // bytes: 3 + 6 + 5 = 14. The data also holds a line with a single dot, the sequence that ends an
  // SMTP message.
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
  // The bytes the server received are saved as a mail file and read back, so building, sending and
  // unpacking are checked against each other.
  const std::string saved = temp.write("Email1.mai", received[0].data);
  temp.write("in/.keep", "");
  // The names come back in the order the files were attached, and the text body yields no file.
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
  // A missing attachment is reported while the message is built, before any server is involved.
  EXPECT_THROW(mail::buildMessage({"me@home.test", {"x@y.test"}, "s", "b", {"/nonexistent/file"}}), mail::Error);
  // Nobody listens on the server's port once it is gone.
  std::string closed;
  {
    // Borrows a free port and gives it up again: the destructor closes the socket at the end of
    // the block, leaving an address where the connection is refused.
    FakeMailServer gone(FakeMailServer::Kind::Smtp, 1);
    closed = gone.address();
  }
  EXPECT_THROW(mail::sendMessage(closed, "me@home.test", {"x@y.test"}, message, 5), mail::Error);
}

TEST(Mail, Pop3CountsReadsAndDeletes) {
  FakeMailServer server(FakeMailServer::Kind::Pop3);
  // The line ".dotted" is sent with a second dot; the comparison with retrieve(1) below holds only
  // if the client removes it again.
  server.mailbox = {"Subject: one\r\nFrom: a@b.test\r\n\r\nbody one\r\n.dotted\r\n",
                    "Subject: two\r\nFrom: c@d.test\r\n\r\nbody two\r\n"};
  {
    mail::Pop3Session pop(server.address(), "cook", "secret", 10);
    EXPECT_EQ(pop.count(), 2);
    EXPECT_EQ(pop.top(2, 0), "Subject: two\r\nFrom: c@d.test\r\n");
    EXPECT_EQ(pop.retrieve(1), server.mailbox[0]);
    pop.remove(1);
    // The server leaves marked messages out of its answers, so the count falls at once, although
    // the mailbox changes only at QUIT.
    EXPECT_EQ(pop.count(), 1);
    pop.quit();
    // After quit the session object still exists but must refuse further use.
    EXPECT_THROW(pop.count(), mail::Error);
  }
  EXPECT_EQ(server.mailboxNow().size(), 1u);
  for (const std::string& c : server.commands()) EXPECT_EQ(c.find("secret"), std::string::npos) << c;
  // The login is part of the construction, so a wrong password raises there and no session object
  // comes into being.
  EXPECT_THROW(mail::Pop3Session(server.address(), "cook", "wrong", 10), mail::Error);
}

TEST(Mail, ServersAreUrls) {
  // The port argument is only a default: a port in the server name wins over it, and a name that
  // is already a URL also keeps its own scheme.
  EXPECT_EQ(mail::serverUrl("smtp", "mail.test", 25), "smtp://mail.test:25/");
  EXPECT_EQ(mail::serverUrl("pop3", "mail.test:1100", 110), "pop3://mail.test:1100/");
  EXPECT_EQ(mail::serverUrl("smtp", "smtps://mail.test:465", 25), "smtps://mail.test:465/");
}

TEST(Mail, AddressesAreChecked) {
  // Angle brackets are accepted as a pair. Among the refused ones, "a@b" has no dot in its domain,
  // and the last is a list, not one address.
  for (const char* good : {"a@b.test", "<a.b@c.d.test>"}) EXPECT_TRUE(mail::isValidAddress(good)) << good;
  for (const char* bad : {"", "a", "a@", "@b.test", "a@b", "a b@c.test", "a@b.test>", "a@@b.test", "a@b.test,c@d.test"})
    EXPECT_FALSE(mail::isValidAddress(bad)) << bad;
}

TEST(Mail, ReceivedFileNamesCannotLeaveTheFolder) {
  testing_support::TempFolder temp;
  // Written by hand to control the file names exactly. The first attachment's name climbs two
  // folders up; the second is nothing but "..".
  const std::string message =
      "From: a@b.test\r\nSubject: x\r\nMIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=\"B\"\r\n\r\n"
      "--B\r\nContent-Type: text/plain\r\n\r\nhi\r\n"
      "--B\r\nContent-Type: application/octet-stream\r\nContent-Disposition: attachment; filename=\"../../evil.txr\"\r\n"
      "\r\nbad\r\n--B\r\nContent-Type: application/octet-stream\r\nContent-Disposition: attachment; filename=\"..\"\r\n"
      "\r\nbad\r\n--B--\r\n";
  const std::string saved = temp.write("m.mai", message);
  temp.write("in/.keep", "");
  // The path is cut down to its last part, evil.txr. Nothing usable remains of "..", so that part
  // is left out and the list has a single entry.
  EXPECT_EQ(mail::saveAttachments(saved, temp.file("in")), std::vector<std::string>{"evil.txr"});
  EXPECT_FALSE(std::filesystem::exists(temp.file("evil.txr")));
  EXPECT_THROW(mail::saveAttachments(temp.file("missing.mai"), temp.file("in")), mail::Error);
}

// Measures lines without their CR LF and counts a last line that has no ending. Only CR LF
// separates lines, so a bare LF is counted as part of one.
std::size_t longestLine(const std::string& text) {
  std::size_t longest = 0, start = 0;
  while (start < text.size()) {
    std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    longest = std::max(longest, end - start);
    start = end + 2;
  }
  return longest;
}

// Undoes the soft line breaks of quoted-printable, so "ab=\r\ncd" becomes "abcd". Other escapes
// such as "=3D" stay as they are.
std::string withoutSoftBreaks(std::string text) {
  for (std::size_t at; (at = text.find("=\r\n")) != std::string::npos;) text.erase(at, 3);
  return text;
}

// Through aiosmtpd into a Maildir and out of dovecot by POP3: the message
// comes back whole, dated and identified, its long line cut on the wire.
TEST(MailRealServers, AMessageGoesThroughAndComesBackWhole) {
  RealMailServers servers;
  testing_support::TempFolder temp;
  std::string binary;
  // 7 and 256 share no factor, so each run of 256 bytes holds every byte value once, including
  // zero, CR and LF. That shows up any damage to binary content on the way.
  for (int i = 0; i < 70000; ++i) binary += static_cast<char>(i * 7 % 256);
  const std::string picture = temp.write("cake.jpg", binary);
  // Three times longer than a mail line may be, so the body has to be encoded to get through.
  const std::string step(3000, 'x');
  mail::OutgoingMail m{"me@home.test", {"cook@home.test"}, "Crème brûlée", "Stir:\r\n" + step + "\r\n.\r\nDone", {picture}};
  mail::sendMessage(servers.smtpAddress(), m.from, m.to, mail::buildMessage(m), 10);
  // Stops here if nothing was delivered, as the rest needs the message; the server logs then show
  // why.
  ASSERT_EQ(servers.mailbox().size(), 1u) << servers.logs();

  mail::Pop3Session pop(servers.popAddress(), servers.user, servers.password, 10);
  ASSERT_EQ(pop.count(), 1);
  const std::string header = pop.top(1, 0);
  // The newline in front ties the name to the start of a header line, so the same word inside
  // another header does not count.
  EXPECT_NE(header.find("\nDate: "), std::string::npos) << header;
  EXPECT_NE(header.find("\nMessage-Id: <"), std::string::npos) << header;
  // rfind with position 0 tests for a prefix: the delivery puts Return-Path, with the envelope
  // sender, ahead of all other headers.
  EXPECT_EQ(header.rfind("Return-Path: <me@home.test>", 0), 0u) << header;
  EXPECT_EQ(pop.uids().size(), 1u);
  const std::string message = pop.retrieve(1);
  // 998 characters without CR LF is the limit the mail format sets for a line.
  EXPECT_LE(longestLine(message), 998u);
  EXPECT_NE(message.find("charset="), std::string::npos);
  EXPECT_NE(message.find("quoted-printable"), std::string::npos);
  // With the soft breaks taken out, the 3000 characters must stand in one piece again, followed by
  // the lone dot.
  EXPECT_NE(withoutSoftBreaks(message).find("Stir:\r\n" + step + "\r\n.\r\nDone"), std::string::npos);
  const std::string saved = temp.write("in/Email1.mai", message);
  EXPECT_EQ(mail::saveAttachments(saved, temp.file("in")), std::vector<std::string>{"cake.jpg"});
  EXPECT_EQ(testing_support::TempFolder::read(temp.file("in/cake.jpg")), binary);
  pop.remove(1);
  pop.quit();
  EXPECT_TRUE(servers.mailbox().empty());
}

TEST(Mail, ARefusalShowsTheServersReply) {
  FakeMailServer server(FakeMailServer::Kind::Smtp);
  server.refuseRecipients = true;
  try {
    mail::sendMessage(server.address(), "me@home.test", {"x@y.test"}, mail::buildMessage({"me@home.test", {"x@y.test"}, "s", "b", {}}), 10);
    FAIL() << "sent";
  } catch (const mail::Error& e) {
    // The server's own words must reach the user, not just a general failure.
    EXPECT_NE(std::string(e.what()).find("550 No such user"), std::string::npos) << e.what();
  }
}

// libcurl would log in again after a drop; the session's deletions would be
// lost without a word. Every later call raises instead, and so does QUIT.
TEST(Mail, ALostPop3ConnectionIsReportedNotReopened) {
  FakeMailServer server(FakeMailServer::Kind::Pop3);
  server.mailbox = {"Subject: one\r\n\r\n1\r\n", "Subject: two\r\n\r\n2\r\n"};
  // The server confirms DELE and then closes the connection, so remove(1) still succeeds and the
  // loss shows at the next call.
  server.dropAfter = "DELE";
  mail::Pop3Session pop(server.address(), "cook", "secret", 10);
  EXPECT_EQ(pop.uids().size(), 2u);
  pop.remove(1);
  EXPECT_THROW(pop.retrieve(2), mail::Error);
  EXPECT_THROW(pop.remove(2), mail::Error);
  EXPECT_THROW(pop.count(), mail::Error);
  // Without a QUIT the server forgets its marks, so both messages are still there.
  EXPECT_EQ(server.mailboxNow().size(), 2u);
  const auto commands = server.commands();
  // The log spans all sessions, so a "DELE 2" sent over a silently reopened connection would be
  // found here.
  EXPECT_EQ(std::count(commands.begin(), commands.end(), "DELE 2"), 0) << ::testing::PrintToString(commands);

  // The server cleared the setting when it dropped the first session, so it has to be set again
  // for the second.
  server.dropAfter = "DELE";
  mail::Pop3Session again(server.address(), "cook", "secret", 10);
  again.remove(1);
  // Here quit is the first call after the drop. It must raise, because the deletion that remove(1)
  // seemed to achieve never took effect.
  EXPECT_THROW(again.quit(), mail::Error);
  EXPECT_EQ(server.mailboxNow().size(), 2u);
}

// The limit is on silence, not on the length of a transfer.
TEST(Mail, AStalledTransferTimesOutALongOneDoesNot) {
  // Large enough to be split into several pieces of 1024 bytes, so that the pauses between them
  // add up to more than the limit of one second.
  const std::string big = "Subject: big\r\n\r\n" + std::string(6000, 'b') + "\r\n";
  FakeMailServer slow(FakeMailServer::Kind::Pop3);
  slow.mailbox = {big};
  slow.trickleMs = 400;  // about 2.4 s in all, never 1 s without a byte
  mail::Pop3Session pop(slow.address(), "cook", "secret", 1);
  EXPECT_EQ(pop.retrieve(1), big);

  FakeMailServer stalled(FakeMailServer::Kind::Pop3);
  stalled.mailbox = {big};
  stalled.stallRetrieve = true;
  // The same limit, but this server falls silent after half the answer and leaves it to the client
  // to give up.
  mail::Pop3Session stuck(stalled.address(), "cook", "secret", 1);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_THROW(stuck.retrieve(1), mail::Error);
  // Five seconds leave room for a slow machine while still proving that the one-second limit ended
  // the wait.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

// Builds a multipart mail with a short text and one attachment per pair of name and content. Names
// go in unchanged, so tests can use duplicates or overlong ones.
std::string attachmentsMail(const std::vector<std::pair<std::string, std::string>>& parts) {
  std::string m = "From: a@b.test\r\nSubject: x\r\nMIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=\"B\"\r\n\r\n"
                  "--B\r\nContent-Type: text/plain\r\n\r\nhi\r\n";
  for (const auto& [name, content] : parts)
    m += "--B\r\nContent-Type: application/octet-stream\r\nContent-Disposition: attachment; filename=\"" + name +
         "\"\r\n\r\n" + content + "\r\n";
  return m + "--B--\r\n";
}

// No received file replaces another: not a part of the same name, not the
// saved mail itself, not a file already there.
TEST(Mail, SavedAttachmentsNeverReplaceAFile) {
  testing_support::TempFolder temp;
  temp.write("in/pic.jpg", "mine");
  // The first pic.jpg meets the existing file and becomes pic_2.jpg, the second pic_3.jpg.
  // Email1.mai would overwrite the mail being read, so it is renamed too. The last part repeats
  // the name and content of the first and adds no further file: four parts, three names.
  const std::string saved = temp.write(
      "in/Email1.mai", attachmentsMail({{"pic.jpg", "one"}, {"pic.jpg", "two"}, {"Email1.mai", "evil"}, {"pic.jpg", "one"}}));
  const std::string before = testing_support::TempFolder::read(saved);
  EXPECT_EQ(mail::saveAttachments(saved, temp.file("in")),
            (std::vector<std::string>{"pic_2.jpg", "pic_3.jpg", "Email1_2.mai"}));
  EXPECT_EQ(testing_support::TempFolder::read(temp.file("in/pic.jpg")), "mine");
  EXPECT_EQ(testing_support::TempFolder::read(temp.file("in/pic_2.jpg")), "one");
  EXPECT_EQ(testing_support::TempFolder::read(temp.file("in/pic_3.jpg")), "two");
  EXPECT_EQ(testing_support::TempFolder::read(saved), before);
}

// A part that cannot be written (a name too long, a disk that fills up): the
// error names it, and no part of the message stays (the mail is then kept
// on the server).
TEST(Mail, AnAttachmentThatCannotBeWrittenLeavesNothing) {
  testing_support::TempFolder temp;
  // 304 characters, more than the 255 bytes common file systems allow for a name.
  const std::string longName = std::string(300, 'n') + ".jpg";
  // In both mails a good part comes first, so a file left over from the failed save would show up.
  const std::string tooLong = temp.write("long.mai", attachmentsMail({{"first.cmc", "db"}, {longName, "pic"}}));
  const std::string tooBig = temp.write("big.mai", attachmentsMail({{"first.cmc", "db"}, {"big.jpg", std::string(4096, 'b')}}));
  temp.write("in/.keep", "");
  // Expects the save to fail with the given code and an error text containing `named`, then checks
  // that the first part, which could be written, is gone as well.
  auto expectFailure = [&](const std::string& message, const std::string& named) {
    try {
      mail::saveAttachments(message, temp.file("in"));
      ADD_FAILURE() << "saved " << named;
    } catch (const mail::Error& e) {
      EXPECT_EQ(e.code(), mail::ErrCannotWrite);
      EXPECT_NE(std::string(e.what()).find(named), std::string::npos) << e.what();
    }
    EXPECT_FALSE(std::filesystem::exists(temp.file("in/first.cmc")));
  };
  expectFailure(tooLong, "nnnn.jpg");
  // A full disk, as the file size limit shows it: writes fail part-way.
  signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  // Only the soft limit is lowered, so the process may raise it again afterwards. At 1000 bytes
  // first.cmc fits and the 4096 bytes of big.jpg do not. The mail itself is larger than that,
  // which is why it was written earlier. With SIGXFSZ ignored, a write beyond the limit returns an
  // error instead of ending the process.
  small.rlim_cur = 1000;
  setrlimit(RLIMIT_FSIZE, &small);
  expectFailure(tooBig, "big.jpg");
  // The limit holds for the whole process, so it is put back before other tests write their files.
  setrlimit(RLIMIT_FSIZE, &saved);
  // The half-written file must be gone too, not just the part completed before it.
  EXPECT_FALSE(std::filesystem::exists(temp.file("in/big.jpg")));
}

}  // namespace
