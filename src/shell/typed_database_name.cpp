#include "shell/typed_database_name.h"

#include <filesystem>

TypedDatabaseName fctSplitTypedName(const std::string& typed, const std::string& currentFolder) {
  namespace fs = std::filesystem;
  fs::path p(typed);
  if (p.is_relative()) p = fs::path(currentFolder) / p;
  std::error_code ec;
  // A folder typed without its final separator is still a folder.
  if (!typed.empty() && fs::is_directory(p, ec)) p /= "";
  else if (typed.find('/') == std::string::npos) return {"", typed};
  p = p.lexically_normal();
  // "/a/b/" has no file name, and "/a/b" is its folder.
  return {p.parent_path().string(), p.filename().string()};
}
