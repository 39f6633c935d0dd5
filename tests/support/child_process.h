#pragma once
// A second process for tests on shared files: fork() runs `body` in a child
// that ends with _exit (never returning into the test). The body may call
// pause() once to tell the parent it got there and wait for resume().

#include <grp.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>

namespace testing_support {

class ChildProcess {
 public:
  using Body = std::function<int(const std::function<void()>& pause)>;

  // uid >= 0: the child drops to that user first (tests run as root, whom
  // file permissions do not stop).
  explicit ChildProcess(const Body& body, int uid = -1) {
    // A socket pair: a word to a process that ended fails instead of raising SIGPIPE.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, sockets_) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(sockets_[0]);
      int code = 100;
      // A user of its own: root's supplementary groups go too.
      if (uid < 0 || (::setgroups(0, nullptr) == 0 && ::setgid(static_cast<gid_t>(uid)) == 0 &&
                      ::setuid(static_cast<uid_t>(uid)) == 0)) {
        try {
          code = body([this] {
            char c = 'p';
            if (::send(sockets_[1], &c, 1, MSG_NOSIGNAL) == 1) (void)::recv(sockets_[1], &c, 1, 0);
          });
        } catch (...) {
          code = 101;
        }
      }
      ::_exit(code);
    }
    ::close(sockets_[1]);
  }
  ~ChildProcess() {
    if (pid_ > 0 && !ended_) exitCode();
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // True when the child paused; false when it ended first.
  bool waitPaused() {
    char c;
    return pid_ > 0 && ::recv(sockets_[0], &c, 1, 0) == 1;
  }
  // Kills the child with SIGKILL, as a crash or the system would, wherever it
  // is (paused: in the middle of its work), and waits for its end. True when
  // that signal ended it.
  bool kill() {
    if (pid_ <= 0 || ended_) return false;
    ::kill(pid_, SIGKILL);
    ::close(sockets_[0]);
    int status = 0;
    ended_ = true;
    return ::waitpid(pid_, &status, 0) == pid_ && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  }
  // Lets a paused child go on, and waits for its end: its exit code, or -1.
  int exitCode() {
    if (pid_ <= 0) return -1;
    char c = 'g';
    (void)::send(sockets_[0], &c, 1, MSG_NOSIGNAL);
    ::close(sockets_[0]);
    int status = 0;
    ended_ = true;
    if (::waitpid(pid_, &status, 0) != pid_) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  int sockets_[2] = {-1, -1};
  pid_t pid_ = -1;
  bool ended_ = false;
};

}  // namespace testing_support
