#include "data/photo_files.h"

#include <filesystem>
#include <system_error>

#include "data/globals.h"

namespace fs = std::filesystem;

bool fctIsBarePictureName(std::string_view name) {
  if (name.empty() || name.find("..") != std::string_view::npos) return false;
  for (char ch : name) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7F || ch == '/' || ch == '\\' || ch == ':') return false;
  }
  return name != ".";
}

std::string fctPhotoToSend(const std::string& name) {
  // A hidden file counts as missing, as in a directory search for files.
  if (!fctIsBarePictureName(name) || name[0] == '.') return {};
  const std::string path = gstrProgramPath + "Photos/" + name;
  std::error_code ec;
  const fs::path folder = fs::canonical(gstrProgramPath + "Photos", ec);
  if (ec) return {};
  const fs::path target = fs::canonical(path, ec);
  if (ec || target.parent_path() != folder || !fs::is_regular_file(target, ec) || ec) return {};
  return path;
}
