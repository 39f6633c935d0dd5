#include "platform/files/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {

bool takeAccessOf(const std::string& replaced, const std::string& replacement) {
  struct stat was {};
  if (::stat(replaced.c_str(), &was) != 0) return false;
  // Owner first: a change of owner may clear the set-id bits set after it.
  if (::chown(replacement.c_str(), was.st_uid, was.st_gid) != 0)
    (void)::chown(replacement.c_str(), static_cast<uid_t>(-1), was.st_gid);
  return ::chmod(replacement.c_str(), was.st_mode & 07777) == 0;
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
