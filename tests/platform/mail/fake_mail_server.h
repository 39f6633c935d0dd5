#pragma once
// A tiny SMTP or POP3 server for tests: listens on 127.0.0.1 (a free port),
// serves one connection after another on its own thread and stops by itself
// after `lifetimeSeconds`, or when the object goes.

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class FakeMailServer {
 public:
  enum class Kind { Smtp, Pop3 };
  explicit FakeMailServer(Kind kind, int lifetimeSeconds = 20);
  ~FakeMailServer();
  FakeMailServer(const FakeMailServer&) = delete;
  FakeMailServer& operator=(const FakeMailServer&) = delete;

  // "127.0.0.1:port".
  std::string address() const { return "127.0.0.1:" + std::to_string(port_); }

  // POP3: the account and the mailbox; deletions take effect at QUIT.
  std::string user = "cook", password = "secret";
  std::vector<std::string> mailbox;
  // SMTP: refuse every recipient.
  bool refuseRecipients = false;
  // POP3 faults: the connection is dropped (deletions not done) right after
  // the answer to the first command starting with `dropAfter`; a RETR
  // answer comes in pieces of 1 kB every `trickleMs`; or stops halfway and
  // the server waits (`stallRetrieve`).
  std::string dropAfter;
  int trickleMs = 0;
  bool stallRetrieve = false;

  // What the server received: SMTP messages with their envelopes, and every
  // command line of every session.
  struct Received {
    std::string from;
    std::vector<std::string> to;
    std::string data;
  };
  std::vector<Received> messages() const;
  std::vector<std::string> mailboxNow() const;
  std::vector<std::string> commands() const;

 private:
  void serve();
  void session(int fd);
  void smtp(int fd);
  void pop3(int fd);

  Kind kind_;
  int listen_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  int lifetime_;
  mutable std::mutex mutex_;
  std::vector<Received> messages_;
  std::vector<std::string> commands_;
  std::thread thread_;
};
