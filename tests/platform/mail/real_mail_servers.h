#pragma once
// Real mail servers for tests, each run as the test's own process on a free
// loopback port: aiosmtpd receives by SMTP and writes into a Maildir, and
// dovecot serves that Maildir by POP3 to the user "cook" (password
// "secret"). Everything they write lies in a temporary folder; both are
// stopped by their process ids when the object goes. Works as root too.

#include <string>
#include <sys/types.h>
#include <vector>

#include "support/temp_folder.h"

class RealMailServers {
 public:
  struct Options {
    // POP3 offers STARTTLS with a self-signed certificate.
    bool tls = false;
  };
  RealMailServers() : RealMailServers(Options{}) {}
  // Raises std::runtime_error when a server does not come up.
  explicit RealMailServers(Options options);
  ~RealMailServers();
  RealMailServers(const RealMailServers&) = delete;
  RealMailServers& operator=(const RealMailServers&) = delete;

  // "127.0.0.1:port".
  std::string smtpAddress() const { return "127.0.0.1:" + std::to_string(smtpPort_); }
  std::string popAddress() const { return "127.0.0.1:" + std::to_string(popPort_); }
  const std::string user = "cook", password = "secret";

  // The messages in the mailbox, as stored (new and already seen), oldest
  // first.
  std::vector<std::string> mailbox() const;
  // Places a message straight into the mailbox, as a delivery would.
  void deliver(const std::string& message) const;
  // The servers' logs, for failure messages.
  std::string logs() const;

 private:
  void writeDovecotConfig(bool tls) const;
  void waitForPort(int port, pid_t pid, const std::string& name) const;
  void stop(pid_t& pid) const;

  testing_support::TempFolder folder_;
  std::string maildir_;
  int smtpPort_ = 0, popPort_ = 0;
  pid_t smtpPid_ = -1, popPid_ = -1;
  uid_t mailUid_ = 0;
  gid_t mailGid_ = 0;
};
