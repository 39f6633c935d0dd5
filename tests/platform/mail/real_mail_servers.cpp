/*
 * Runs an SMTP receiver and a Dovecot POP3 server over one shared Maildir, so that tests can send
 * and fetch real mail. The constructor lays out the folder, settles who owns the mailbox, picks
 * the ports and writes the configuration before it starts either process, then waits until both
 * ports accept connections. Tests can also reach the Maildir directly on disk through deliver and
 * mailbox. The servers are tracked by pid and ended through stop, both by the destructor and by a
 * constructor that fails halfway.
 */
#include "platform/mail/real_mail_servers.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <grp.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace fs = std::filesystem;

namespace {

const char* const Python = "/usr/bin/python3";  // the one python3-aiosmtpd installs for
const char* const Dovecot = "/usr/sbin/dovecot";

// Binding to port 0 lets the kernel choose an unused loopback port, which getsockname reads back.
// The socket is closed again because the server has to bind that port itself.
int freePort() {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
  close(s);
  return ntohs(a.sin_port);
}

bool accepts(int port) {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(static_cast<uint16_t>(port));
  const bool ok = connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  close(s);
  return ok;
}

// Starts a program with no input and its output in `log`.
pid_t spawn(const std::vector<std::string>& args, const std::string& log) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  // The actions run in the order they are added, so descriptor 1 must be open before it is
  // duplicated onto 2.
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  // posix_spawn does not search PATH, so args[0] has to be a full path. It returns the error
  // number instead of setting errno.
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) throw std::runtime_error("cannot start " + args[0] + " (scripts/deps installs it)");
  return pid;
}

void runToEnd(const std::vector<std::string>& args, const std::string& log) {
  const pid_t pid = spawn(args, log);
  int status = 0;
  waitpid(pid, &status, 0);
  // Death by a signal counts as failure, just like a non-zero exit code.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error(args[0] + " failed, see " + log);
}

void chownTree(const fs::path& root, uid_t uid, gid_t gid) {
  // The recursive iterator does not yield the root itself, so that is handed over first.
  if (chown(root.c_str(), uid, gid) != 0) throw std::runtime_error("cannot hand " + root.string() + " over");
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (chown(entry.path().c_str(), uid, gid) != 0) throw std::runtime_error("cannot hand " + entry.path().string() + " over");
}

}  // namespace

RealMailServers::RealMailServers(Options options) {
  const fs::path root = folder_.path();
  // Mode 0755 lets users other than the owner pass through the folder, which "nobody" needs to
  // reach the Maildir.
  fs::permissions(root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec);
  maildir_ = (root / "Maildir").string();
  for (const char* sub : {"new", "cur", "tmp"}) fs::create_directories(fs::path(maildir_) / sub);
  fs::create_directories(root / "run");
  fs::create_directories(root / "state");
  // Dovecot will not give mail to uid 0: as root the mailbox belongs to
  // "nobody"; otherwise to the user running the test.
  mailUid_ = getuid();
  mailGid_ = getgid();
  if (mailUid_ == 0) {
    const passwd* nobody = getpwnam("nobody");
    if (!nobody) throw std::runtime_error("no user 'nobody' to own the test mailbox");
    mailUid_ = nobody->pw_uid;
    mailGid_ = nobody->pw_gid;
    chownTree(maildir_, mailUid_, mailGid_);
  }
  smtpPort_ = freePort();
  popPort_ = freePort();
  if (options.tls)
    runToEnd({"/usr/bin/openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
              "-keyout", (root / "key.pem").string(), "-out", (root / "cert.pem").string(), "-subj", "/CN=localhost",
              "-days", "2"},
             (root / "openssl.log").string());
  writeDovecotConfig(options.tls);
  // The same line serves as passdb and userdb: name, password, uid, gid, an empty field and the
  // home folder. For uid and gid 1000 the password is followed by :1000:1000:: and the folder.
  folder_.write("passwd", user + ":{PLAIN}" + password + ":" + std::to_string(mailUid_) + ":" +
                              std::to_string(mailGid_) + "::" + root.string() + "\n");

  const std::string script = testing_support::sourceDir() + "/tests/platform/mail/smtp_to_maildir.py";
  // No destructor runs for an object whose constructor throws, so servers already started must be
  // stopped here. A pid still at -1 is skipped by stop.
  try {
    smtpPid_ = spawn({Python, script, std::to_string(smtpPort_), maildir_}, (root / "smtp.log").string());
    // -F keeps Dovecot in the foreground; otherwise it would detach and popPid_ would not name the
    // running server.
    popPid_ = spawn({Dovecot, "-F", "-c", (root / "dovecot.conf").string()}, (root / "dovecot.out").string());
    waitForPort(smtpPort_, smtpPid_, "aiosmtpd");
    waitForPort(popPort_, popPid_, "dovecot");
  } catch (...) {
    stop(smtpPid_);
    stop(popPid_);
    throw;
  }
}

RealMailServers::~RealMailServers() {
  stop(smtpPid_);
  stop(popPid_);
}

// Needs popPort_ and maildir_ to be set already. A listener with port 0 is switched off, which
// leaves only POP3 on popPort_.
void RealMailServers::writeDovecotConfig(bool tls) const {
  const fs::path root = folder_.path();
  std::string conf =
      "# Everything dovecot writes stays in this folder.\n"
      "base_dir = " + (root / "run").string() + "\n"
      "state_dir = " + (root / "state").string() + "\n"
      "instance_name = cookvault-test-" + std::to_string(popPort_) + "\n"
      "log_path = " + (root / "dovecot.log").string() + "\n"
      "protocols = pop3\n"
      "listen = 127.0.0.1\n"
      "disable_plaintext_auth = no\n"
      "auth_mechanisms = plain login\n"
      "auth_failure_delay = 0\n"
      "mail_location = maildir:" + maildir_ + "\n"
      "pop3_uidl_format = %08Xu%08Xv\n"
      "passdb {\n  driver = passwd-file\n  args = scheme=PLAIN " + (root / "passwd").string() + "\n}\n"
      "userdb {\n  driver = passwd-file\n  args = " + (root / "passwd").string() + "\n}\n"
      "service pop3-login {\n"
      "  inet_listener pop3 {\n    address = 127.0.0.1\n    port = " + std::to_string(popPort_) + "\n  }\n"
      "  inet_listener pop3s {\n    port = 0\n  }\n"
      "}\n"
      "service imap-login {\n  inet_listener imap {\n    port = 0\n  }\n  inet_listener imaps {\n    port = 0\n  }\n}\n";
  // The < makes Dovecot read the value from the named file, so openssl must have written both
  // files by the time it starts.
  if (tls)
    conf += "ssl = yes\nssl_cert = <" + (root / "cert.pem").string() + "\nssl_key = <" + (root / "key.pem").string() + "\n";
  else
    conf += "ssl = no\n";
  if (getuid() != 0) {
    // Not root: every service runs as this user, without chroot.
    const passwd* me = getpwuid(getuid());
    const group* myGroup = getgrgid(getgid());
    if (!me || !myGroup) throw std::runtime_error("the test's user has no name");
    // Dovecot merges a repeated service block into the earlier one, so pop3-login keeps its
    // listeners and only gains the empty chroot.
    conf += "default_login_user = " + std::string(me->pw_name) + "\ndefault_internal_user = " + me->pw_name +
            "\ndefault_internal_group = " + myGroup->gr_name + "\n"
            "service pop3-login {\n  chroot =\n}\nservice anvil {\n  chroot =\n}\n";
  }
  folder_.write("dovecot.conf", conf);
}

void RealMailServers::waitForPort(int port, pid_t pid, const std::string& name) const {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < end) {
    if (accepts(port)) return;
    int status = 0;
    // WNOHANG gives 0 while the child still runs. A server that died is thus reported at once, not
    // after 20 seconds.
    if (waitpid(pid, &status, WNOHANG) == pid) throw std::runtime_error(name + " stopped:\n" + logs());
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  throw std::runtime_error(name + " does not answer on port " + std::to_string(port) + ":\n" + logs());
}

void RealMailServers::stop(pid_t& pid) const {
  // kill with 0 or -1 would signal many processes instead of one child.
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  int status = 0;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // waitpid also collects the exit status, so no zombie stays behind. It returns -1 if waitForPort
  // has already collected the child, which ends the loop as well.
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > end) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // The caller's own field is reset through the reference, so a second stop does nothing.
  pid = -1;
}

std::vector<std::string> RealMailServers::mailbox() const {
  std::vector<fs::path> files;
  // tmp is left out because it holds messages still being written. Sorting by file name alone
  // mixes the two folders by time, where full paths would put all of cur before new.
  for (const char* sub : {"new", "cur"})
    for (const auto& entry : fs::directory_iterator(fs::path(maildir_) / sub))
      if (entry.is_regular_file()) files.push_back(entry.path());
  // Maildir names start with the delivery time.
  std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) { return a.filename() < b.filename(); });
  std::vector<std::string> messages;
  for (const fs::path& f : files) messages.push_back(testing_support::TempFolder::read(f.string()));
  return messages;
}

void RealMailServers::deliver(const std::string& message) const {
  // Shared by all instances, the counter keeps names apart within one second: the first two calls
  // at time 1700000000 give 1700000000.test1.localhost and 1700000000.test2.localhost.
  static int serial = 0;
  const std::string name = std::to_string(std::time(nullptr)) + ".test" + std::to_string(++serial) + ".localhost";
  const fs::path tmp = fs::path(maildir_) / "tmp" / name;
  folder_.write(tmp.lexically_relative(folder_.path()).string(), message);
  if (getuid() == 0 && chown(tmp.c_str(), mailUid_, mailGid_) != 0) throw std::runtime_error("cannot hand the message over");
  // A rename within one file system is atomic, so a reader of new sees the whole message or none.
  // The owner must be right before this step.
  fs::rename(tmp, fs::path(maildir_) / "new" / name);
}

std::string RealMailServers::logs() const {
  std::string all;
  for (const char* log : {"smtp.log", "dovecot.out", "dovecot.log"})
    all += std::string("--- ") + log + "\n" + testing_support::TempFolder::read(folder_.file(log));
  return all;
}
