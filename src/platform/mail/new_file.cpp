/*
 * Creates a file that did not exist before, appends to it, and takes it away again on destruction
 * unless keep() was called. The constructor settles the name, write() may follow any number of
 * times, and finish() syncs and closes, after which no more can be written. Finishing does not
 * imply keeping: a finished file still goes with its object until keep() is called.
 */
#include "platform/mail/new_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/mail/mail_error.h"

namespace mail {

namespace {

[[noreturn]] void cannotWrite(const std::string& name, int error) {
  throw Error(ErrCannotWrite, "Cannot write " + name + ": " + std::strerror(error));
}

}  // namespace

NewFile::NewFile(const std::string& folder, const std::string& name) {
  const std::filesystem::path bare(name);
  // O_EXCL makes the test and the creation one step. With "a.txt" taken, n = 2 tries "a_2.txt",
  // and so on to "a_999.txt".
  for (int n = 1; n < 1000; ++n) {
    name_ = n == 1 ? name : bare.stem().string() + "_" + std::to_string(n) + bare.extension().string();
    path_ = (std::filesystem::path(folder) / name_).string();
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd_ >= 0) return;
    // A throw from the constructor runs no destructor, so the existing file path_ names is not
    // unlinked.
    if (errno != EEXIST) cannotWrite(name, errno);
  }
  cannotWrite(name, EEXIST);
}

NewFile::~NewFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!kept_ && !path_.empty()) ::unlink(path_.c_str());
}

void NewFile::write(const std::string& data) {
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd_, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) failed();
    done += static_cast<std::size_t>(n);
  }
}

void NewFile::finish() {
  if (::fsync(fd_) != 0) failed();
  const int rc = ::close(fd_);
  // Cleared before rc is looked at, so that the destructor does not close the descriptor again
  // when failed() throws.
  fd_ = -1;
  if (rc != 0) failed();
}

void NewFile::failed() const { cannotWrite(name_, errno ? errno : EIO); }

}  // namespace mail
