/*
 * Plays an SMTP or POP3 server on the loopback address, so that mail code can be tested over a
 * real socket. The constructor opens the port and starts a thread that takes one connection at a
 * time and runs the dialogue for the chosen kind until the client leaves. Each dialogue logs a
 * command line, looks at its first four characters and sends the answer. The mutex guards the
 * logs, the stored messages and the server thread's use of the mailbox, and the accessors hand out
 * copies made under it. Blocking waits are cut into short polls, so that the destructor's stop
 * flag is noticed soon.
 */
#include "platform/mail/fake_mail_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <set>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// Reads one line (CR LF stripped); false on timeout, close or stop.
bool readLine(int fd, std::string& line, const std::atomic<bool>& stop) {
  line.clear();
  char c;
  while (!stop) {
    pollfd p{fd, POLLIN, 0};
    // Waits at most 200 ms at a time, so a silent client cannot keep the thread from seeing
    // `stop`.
    int ready = poll(&p, 1, 200);
    if (ready < 0) return false;
    if (ready == 0) continue;
    // Reading byte by byte never takes anything beyond the line end, so what follows stays in the
    // socket for the next call.
    if (recv(fd, &c, 1, 0) != 1) return false;
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return true;
    }
    line += c;
    // A line of more than 100000 characters ends the session instead of growing without bound.
    if (line.size() > 100000) return false;
  }
  return false;
}

// Repeats send until the whole text is out, since one call may take only part of it. MSG_NOSIGNAL
// turns a closed peer into an error return; without it SIGPIPE could end the test process. A
// failed send is dropped silently.
void say(int fd, const std::string& text) {
  std::size_t sent = 0;
  while (sent < text.size()) {
    ssize_t n = send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += static_cast<std::size_t>(n);
  }
}

// Lines starting with "." get another one; the list ends with ".".
std::string dotted(const std::string& message) {
  // Splits at LF and drops a CR before it, so each line leaves with CR LF whichever ending it had.
  // ".dotted" goes out as "..dotted", which keeps a client from taking a lone "." in the text for
  // the end.
  std::string out;
  std::size_t start = 0;
  while (start < message.size()) {
    std::size_t end = message.find('\n', start);
    std::string line = message.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out += (line.rfind(".", 0) == 0 ? "." : "") + line + "\r\n";
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return out + ".\r\n";
}

std::string argument(const std::string& line) {
  std::size_t lt = line.find('<'), gt = line.find('>');
  return lt == std::string::npos || gt == std::string::npos ? std::string() : line.substr(lt + 1, gt - lt - 1);
}

}  // namespace

FakeMailServer::FakeMailServer(Kind kind, int lifetimeSeconds) : kind_(kind), lifetime_(lifetimeSeconds) {
  listen_ = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free one; getsockname below reads back which it was.
  a.sin_port = 0;
  bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a);
  listen(listen_, 4);
  socklen_t len = sizeof a;
  getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
  port_ = ntohs(a.sin_port);
  // Started last, because serve() needs the listening socket. Clients may connect as soon as the
  // constructor returns: the socket already listens and queues them.
  thread_ = std::thread([this] { serve(); });
}

FakeMailServer::~FakeMailServer() {
  // The flag must be set before join, or join could wait out the whole lifetime. The socket is
  // closed only afterwards, as the thread polls it until it ends.
  stop_ = true;
  thread_.join();
  close(listen_);
}

void FakeMailServer::serve() {
  const auto end = Clock::now() + std::chrono::seconds(lifetime_);
  // The lifetime is checked between connections only; a session under way runs on until the client
  // leaves or the object goes.
  while (!stop_ && Clock::now() < end) {
    pollfd p{listen_, POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    int fd = accept(listen_, nullptr, nullptr);
    if (fd < 0) continue;
    session(fd);
    close(fd);
  }
}

void FakeMailServer::session(int fd) {
  if (kind_ == Kind::Smtp)
    smtp(fd);
  else
    pop3(fd);
}

std::vector<FakeMailServer::Received> FakeMailServer::messages() const {
  std::lock_guard lock(mutex_);
  return messages_;
}

std::vector<std::string> FakeMailServer::mailboxNow() const {
  std::lock_guard lock(mutex_);
  return mailbox;
}

std::vector<std::string> FakeMailServer::commands() const {
  std::lock_guard lock(mutex_);
  return commands_;
}

void FakeMailServer::smtp(int fd) {
  say(fd, "220 fake ESMTP\r\n");
  Received current;
  std::string line;
  while (readLine(fd, line, stop_)) {
    {
      // The lock covers just the log entry and is released before the answer is sent.
      std::lock_guard lock(mutex_);
      commands_.push_back(line);
    }
    const std::string verb = line.substr(0, 4);
    if (verb == "EHLO" || verb == "HELO") {
      say(fd, "250 fake\r\n");
    } else if (verb == "MAIL") {
      // A new MAIL starts a fresh envelope, so recipients of an earlier message are not carried
      // over.
      current = Received{argument(line), {}, {}};
      say(fd, "250 OK\r\n");
    } else if (verb == "RCPT") {
      if (refuseRecipients) {
        say(fd, "550 No such user\r\n");
      } else {
        current.to.push_back(argument(line));
        say(fd, "250 OK\r\n");
      }
    } else if (verb == "DATA") {
      say(fd, "354 End with .\r\n");
      // Collects lines up to a lone "." and takes off the extra dot the client added: "..x" is
      // stored as ".x".
      std::string data;
      while (readLine(fd, line, stop_) && line != ".") data += (line.rfind("..", 0) == 0 ? line.substr(1) : line) + "\r\n";
      current.data = data;
      {
        std::lock_guard lock(mutex_);
        // Stored before the 250 goes out, so a client that has seen the success will find the
        // message in messages().
        messages_.push_back(current);
      }
      say(fd, "250 Queued\r\n");
    } else if (verb == "QUIT") {
      say(fd, "221 Bye\r\n");
      return;
    } else if (verb == "RSET" || verb == "NOOP") {
      say(fd, "250 OK\r\n");
    } else {
      say(fd, "502 Not here\r\n");
    }
  }
}

void FakeMailServer::pop3(int fd) {
  say(fd, "+OK fake POP3\r\n");
  // Numbers marked by DELE, local to this session. The mailbox itself stays as it is until QUIT,
  // so message numbers do not shift meanwhile.
  std::set<int> deleted;
  bool userOk = false, loggedIn = false;
  std::string line;
  // Looks up a message by its number, counted from 1. Null means out of range, already marked, or
  // not a number, for which atoi gives 0.
  auto message = [&](const std::string& arg) -> const std::string* {
    int n = std::atoi(arg.c_str());
    std::lock_guard lock(mutex_);
    if (n < 1 || n > static_cast<int>(mailbox.size()) || deleted.count(n)) return nullptr;
    return &mailbox[n - 1];
  };
  while (readLine(fd, line, stop_)) {
    {
      std::lock_guard lock(mutex_);
      // The password is masked before it reaches the log.
      commands_.push_back(line.rfind("PASS", 0) == 0 ? "PASS ****" : line);
    }
    const std::string verb = line.substr(0, 4);
    const std::size_t blank = line.find(' ');
    const std::string arg = blank == std::string::npos ? "" : line.substr(blank + 1);
    if (verb == "USER") {
      // A wrong name still gets +OK; only the answer to PASS tells that the login failed.
      userOk = arg == user;
      say(fd, "+OK\r\n");
    } else if (verb == "PASS") {
      loggedIn = userOk && arg == password;
      say(fd, loggedIn ? "+OK logged in\r\n" : "-ERR bad login\r\n");
    } else if (verb == "QUIT") {
      std::lock_guard lock(mutex_);
      // Erases from the highest number down. With 1 and 3 marked, index 2 goes first and then
      // index 0; the other way round, the first erase would shift the second target.
      for (auto it = deleted.rbegin(); it != deleted.rend(); ++it) mailbox.erase(mailbox.begin() + (*it - 1));
      say(fd, "+OK bye\r\n");
      return;
    } else if (!loggedIn) {
      say(fd, "-ERR not now\r\n");
    } else if (verb == "LIST" || verb == "STAT") {
      std::string list;
      int count = 0;
      {
        std::lock_guard lock(mutex_);
        // Marked messages are skipped but the rest keep their numbers: after DELE 1 the second
        // message is still listed as 2.
        for (std::size_t i = 0; i < mailbox.size(); ++i)
          if (!deleted.count(static_cast<int>(i) + 1)) {
            ++count;
            list += std::to_string(i + 1) + " " + std::to_string(mailbox[i].size()) + "\r\n";
          }
      }
      say(fd, verb == "STAT" ? "+OK " + std::to_string(count) + " 0\r\n" : "+OK\r\n" + list + ".\r\n");
    } else if (verb == "UIDL") {
      // The id is a hash of the content, so it stays the same when the message number changes.
      std::string list;
      {
        std::lock_guard lock(mutex_);
        for (std::size_t i = 0; i < mailbox.size(); ++i)
          if (!deleted.count(static_cast<int>(i) + 1))
            list += std::to_string(i + 1) + " u" + std::to_string(std::hash<std::string>{}(mailbox[i])) + "\r\n";
      }
      say(fd, "+OK\r\n" + list + ".\r\n");
    } else if (verb == "RETR") {
      const std::string* m = message(arg);
      const std::string answer = m ? "+OK\r\n" + dotted(*m) : "-ERR no such message\r\n";
      // Sends half the answer, then waits until the socket becomes readable, which a close by the
      // client also causes, or until the server is stopped.
      if (stallRetrieve && m) {
        say(fd, answer.substr(0, answer.size() / 2));
        while (!stop_) {
          pollfd p{fd, POLLIN, 0};
          if (poll(&p, 1, 100) > 0) return;  // the client gave up
        }
        return;
      }
      // Without trickleMs the step is the whole answer and the loop runs once. With it, pieces of
      // 1024 bytes go out with a pause before each but the first.
      for (std::size_t at = 0; at < answer.size(); at += trickleMs ? 1024 : answer.size()) {
        if (at && trickleMs) std::this_thread::sleep_for(std::chrono::milliseconds(trickleMs));
        say(fd, answer.substr(at, trickleMs ? 1024 : std::string::npos));
      }
    } else if (verb == "TOP ") {
      // The fourth character of the verb is the blank. For "TOP 2 0" atoi reads the 2 and stops;
      // the line count is not used, and just the header is sent.
      const std::string* m = message(arg);
      std::string head = m ? m->substr(0, m->find("\r\n\r\n")) : "";
      say(fd, m ? "+OK\r\n" + dotted(head + "\r\n") : "-ERR no such message\r\n");
    } else if (verb == "DELE") {
      const std::string* m = message(arg);
      if (m) deleted.insert(std::atoi(arg.c_str()));
      say(fd, m ? "+OK\r\n" : "-ERR no such message\r\n");
    } else if (verb == "NOOP") {
      say(fd, "+OK\r\n");
    } else {
      say(fd, "-ERR unknown\r\n");
    }
    // The empty check is needed because an empty prefix matches every line. Clearing the field
    // makes the drop happen once, so the next session runs normally unless a test sets it again.
    if (!dropAfter.empty() && line.rfind(dropAfter, 0) == 0) {
      dropAfter.clear();
      return;  // the session ends without QUIT: its deletions are lost
    }
  }
}
