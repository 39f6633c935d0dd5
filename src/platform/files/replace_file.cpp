#include "platform/files/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace files {

namespace {

// Owner first: a change of owner may clear the set-id bits set after it.
int giveAccess(int fd, const struct stat& was) {
  mode_t mode = was.st_mode & 07777;
  if (::fchown(fd, was.st_uid, was.st_gid) != 0 && ::fchown(fd, static_cast<uid_t>(-1), was.st_gid) != 0)
    mode &= ~static_cast<mode_t>(S_IRWXG | S_ISGID);  // another group than the file's: none of its rights
  return ::fchmod(fd, mode) == 0 ? 0 : errno;
}

}  // namespace

int createWithAccessOf(const std::string& replaced, const std::string& replacement) {
  struct stat was {};
  if (::stat(replaced.c_str(), &was) != 0) return errno;
  // Owner only from the start: the umask can take bits away, never add.
  const int fd = ::open(replacement.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (fd < 0) return errno;
  int error = giveAccess(fd, was);
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) ::unlink(replacement.c_str());
  return error;
}

std::string linkTarget(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_symlink(path, ec)) return path;
  const auto target = std::filesystem::weakly_canonical(path, ec);
  return ec ? std::string() : target.string();
}

bool syncFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  return ::close(fd) == 0 && synced;
}

void syncFolder(const std::string& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace files
