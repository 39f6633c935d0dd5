#include "platform/jet/detail/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <map>
#include <mutex>

#include "platform/jet/error.h"

namespace jet::detail {

namespace {

// Never destroyed: a connection still held by a global at process exit
// releases its lock after static destruction has begun.
std::mutex& locksMutex() {
  static auto* m = new std::mutex;
  return *m;
}
std::map<std::string, std::weak_ptr<FileLock>>& locks() {
  static auto* l = new std::map<std::string, std::weak_ptr<FileLock>>;
  return *l;
}

[[noreturn]] void refuse(const std::string& path, FileLock::Mode mode) {
  if (mode == FileLock::Mode::Exclusive)
    throw Error(err::FileInUse, "The database '" + path +
                                    "' is open in another program. Close it there, then compact or repair it.");
  throw Error(err::FileInUse, "The database '" + path +
                                  "' is being compacted or repaired by another program. Open it when that has finished.");
}

// The answer of a failed flock: only a lock held by another process means
// the file is in use. Returns when the file system has no locks: the file
// is then used unlocked.
void failed(const std::string& path, FileLock::Mode mode, int error) {
  if (error == EWOULDBLOCK) refuse(path, mode);
  if (error == ENOLCK || error == EOPNOTSUPP) {
    std::clog << "Note: the file system of '" << path
              << "' does not support file locks; it is used without them, so nothing keeps another program from "
                 "compacting it meanwhile.\n";
    return;
  }
  throw Error(err::CannotOpenFile,
              "The database '" + path + "' could not be locked for use (" + std::strerror(error) + ").");
}

int tryLock(int fd, FileLock::Mode mode) {
  int operation = (mode == FileLock::Mode::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
  int rc;
  do rc = ::flock(fd, operation);
  while (rc != 0 && errno == EINTR);
  return rc == 0 ? 0 : errno;
}

bool sameFile(int fd, const std::string& path) {
  struct stat held {}, named {};
  return ::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
         held.st_ino == named.st_ino;
}

// The lock on the file now under `path`: a compact that renamed its copy
// over the name while we waited leaves our descriptor on the old file.
int lockFile(const std::string& path, FileLock::Mode mode) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    if (const int error = tryLock(fd, mode); error != 0) {
      ::close(fd);
      failed(path, mode, error);
      return -1;  // unsupported: no lock to hold
    }
    if (sameFile(fd, path)) return fd;
    ::close(fd);
  }
  refuse(path, mode);
}

}  // namespace

std::shared_ptr<FileLock> FileLock::acquire(const std::string& path, Mode mode) {
  std::lock_guard guard(locksMutex());
  if (auto it = locks().find(path); it != locks().end()) {
    if (auto held = it->second.lock()) {
      if (mode == Mode::Exclusive && held->mode_ == Mode::Shared && held->fd_ >= 0) {
        if (const int error = tryLock(held->fd_, Mode::Exclusive); error != 0) failed(path, mode, error);
        held->mode_ = Mode::Exclusive;
      }
      return held;
    }
  }
  std::shared_ptr<FileLock> lock(new FileLock(path, lockFile(path, mode), mode));
  locks()[path] = lock;
  return lock;
}

FileLock::~FileLock() {
  {
    std::lock_guard guard(locksMutex());
    auto it = locks().find(path_);
    if (it != locks().end() && it->second.expired()) locks().erase(it);
  }
  if (fd_ >= 0) {
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
  }
}

}  // namespace jet::detail
