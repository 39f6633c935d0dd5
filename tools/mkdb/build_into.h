#pragma once
// Writes a database file under a temporary name and renames it when
// complete, so that a failed build leaves no file the next build trusts.

#include <filesystem>
#include <string>

namespace schema {

template <class F>
void buildInto(const std::string& out, F build) {
  const std::string partial = out + ".part";
  std::filesystem::create_directories(std::filesystem::path(out).parent_path());
  std::filesystem::remove(partial);
  build(partial);
  std::filesystem::rename(partial, out);
}

}  // namespace schema
