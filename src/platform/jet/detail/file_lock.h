#pragma once
// Advisory locks between processes on a database file (flock, apart from the
// POSIX locks SQLite itself takes). Every connection holds a shared lock;
// compact and repair take an exclusive one, so neither runs while another
// process has the file open, and no process opens a file being rewritten.
// One lock per file in this process, shared by its holders.

#include <memory>
#include <string>

namespace jet::detail {

class FileLock {
 public:
  enum class Mode { Shared, Exclusive };
  // Raises 3356 when another process holds a conflicting lock, 3051 when
  // the lock fails otherwise. A file that cannot be read, or one on a file
  // system without locks (noted on the log), is not locked.
  static std::shared_ptr<FileLock> acquire(const std::string& canonicalPath, Mode mode);

  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
  FileLock(std::string path, int fd, Mode mode) : path_(std::move(path)), fd_(fd), mode_(mode) {}
  std::string path_;
  int fd_;
  Mode mode_;
};

}  // namespace jet::detail
