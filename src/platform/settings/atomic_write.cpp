/*
 * Replaces a file so that readers find either the old content or the whole new one. The content
 * goes to a temporary file, is forced to disk and only then renamed over the target, with the
 * optional callback run just before. If a step fails, the temporary file is removed and the target
 * keeps its content.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/replace_file.h"
#include "platform/settings/settings_file.h"

namespace settings {
namespace {

bool writeAll(int fd, const std::string& content) {
  const char* p = content.data();
  std::size_t left = content.size();
  while (left > 0) {
    // write may take only part of the data; the loop goes on with the rest.
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

bool writeFileAtomically(const std::string& path, const std::string& content,
                         const std::function<void()>& beforeRename) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // A settings file kept as a link (dot-file managers do that) stays a link:
  // the file it points to is replaced.
  const fs::path target(files::linkTarget(path));
  if (target.empty()) return false;
  fs::path folder = target.parent_path();
  if (!folder.empty()) {
    fs::create_directories(folder, ec);
    if (ec) return false;
  }
  // Kept in the target's folder because rename cannot cross file systems.
  std::string pattern = target.string() + ".tmp-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  // mkstemp fills in the name in place, so it needs a writable, terminated buffer.
  name.push_back('\0');
  int fd = ::mkstemp(name.data());  // mode 0600
  if (fd < 0) return false;
  bool ok = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 && writeAll(fd, content) && ::fsync(fd) == 0;
  // Closes the descriptor even when an earlier step failed.
  ok = (::close(fd) == 0) && ok;
  if (ok) {
    if (beforeRename) beforeRename();
    ok = ::rename(name.data(), target.c_str()) == 0;
  }
  if (!ok) {
    ::unlink(name.data());
    return false;
  }
  files::syncFolder(folder.string());  // the rename itself lasts
  return true;
}

}  // namespace settings
