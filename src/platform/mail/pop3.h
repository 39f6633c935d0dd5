#pragma once
// A POP3 session ("host" or "host:port", port 110 by default): count, read
// and delete messages. Deletions take effect when the session ends (QUIT).
// Failures raise mail::Error; the password is never written anywhere. A
// lost connection is not reopened: every later call raises.

#include <memory>
#include <string>
#include <vector>

namespace mail {

class Pop3Session {
 public:
  // Logs in at once (a refused login raises).
  Pop3Session(const std::string& server, const std::string& user, const std::string& password,
              long timeoutSeconds = 120);
  ~Pop3Session();
  Pop3Session(const Pop3Session&) = delete;
  Pop3Session& operator=(const Pop3Session&) = delete;

  int count();
  // The header lines of message n (from 1) and the first `bodyLines` lines.
  std::string top(int n, int bodyLines);
  std::string retrieve(int n);
  // The server's unique id of each message (index n - 1); empty when the
  // server gives none.
  std::vector<std::string> uids();
  void remove(int n);
  // Ends the session; marked messages are deleted on the server. Raises
  // when the server did not confirm (the deletions may not have happened).
  void quit();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace mail
