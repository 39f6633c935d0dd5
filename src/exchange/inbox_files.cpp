#include "exchange/inbox_files.h"

#include <algorithm>
#include <filesystem>

#include "data/globals.h"
#include "exchange/exchange_state.h"
#include "platform/forms/file_lists.h"
#include "platform/vb/strings.h"

namespace fs = std::filesystem;

std::string fctInboxPath(const std::string& name) { return gstrProgramPath + InboxFolder + name; }
std::string fctPhotosPath(const std::string& name) { return gstrProgramPath + PhotosFolder + name; }

std::vector<std::string> fctListInbox(const std::string& patterns) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(gstrProgramPath + InboxFolder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (it->is_regular_file(ec) && name[0] != '.' && vb::matchesFilePattern(name, patterns)) names.push_back(name);
  }
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return vb::LCase(a) < vb::LCase(b); });
  return names;
}

bool fctMoveFile(const std::string& from, const std::string& to) {
  std::error_code ec;
  if (fs::exists(to, ec) || !fs::is_regular_file(from, ec)) return false;
  fs::rename(from, to, ec);
  return !ec;
}

bool fctDeleteFile(const std::string& path) {
  std::error_code ec;
  return fs::remove(path, ec) && !ec;
}

std::string fctSetAsideInboxFile(const std::string& name) {
  for (int n = 1; n <= 999; ++n) {
    const std::string target = name + (n == 1 ? "" : "." + std::to_string(n)) + ".failed";
    if (fctMoveFile(fctInboxPath(name), fctInboxPath(target))) return target;
    std::error_code ec;
    if (!fs::exists(fctInboxPath(target), ec)) return {};  // the rename itself failed
  }
  return {};
}
