#include "shell/typed_database_name.h"

#include <filesystem>

TypedDatabaseName fctSplitTypedName(const std::string& typed, const std::string& currentFolder) {
  if (typed.find('/') == std::string::npos) return {"", typed};
  std::filesystem::path p(typed);
  if (p.is_relative()) p = std::filesystem::path(currentFolder) / p;
  p = p.lexically_normal();
  // "/a/b/" has no file name, and "/a/b" is its folder.
  return {p.parent_path().string(), p.filename().string()};
}
