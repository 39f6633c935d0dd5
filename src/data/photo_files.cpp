/*
 * Decides which picture names and files the program accepts. Names are judged by their characters
 * alone, files by extension and then by their first bytes, and a picture to be mailed by where its
 * path really leads. Each check answers false or an empty string on failure, including when a file
 * cannot be read.
 */
#include "data/photo_files.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "data/globals.h"
#include "platform/forms/file_lists.h"

namespace fs = std::filesystem;

bool fctIsBarePictureName(std::string_view name) {
  // Two dots are refused anywhere in the name, so "a..b.jpg" fails as well.
  if (name.empty() || name.find("..") != std::string_view::npos) return false;
  for (char ch : name) {
    const auto c = static_cast<unsigned char>(ch);
    // Compared as unsigned, since bytes from 0x80 up could be negative as char and would pass for
    // control characters.
    if (c < 0x20 || c == 0x7F || ch == '/' || ch == '\\' || ch == ':') return false;
  }
  return name != ".";
}

namespace {

// The first bytes of each picture type (EMF: its record type, "EMF" at 40).
bool startsAsPicture(const std::string& head) {
  // The lengths are given explicitly because some signatures contain zero bytes, where a plain C
  // string would end.
  static const std::array<std::string_view, 10> signatures = {
      std::string_view("\xFF\xD8\xFF", 3),         std::string_view("\x89PNG\r\n\x1A\n", 8),
      std::string_view("GIF87a", 6),                 std::string_view("GIF89a", 6),
      std::string_view("BM", 2),                     std::string_view("\0\0\1\0", 4),
      std::string_view("\0\0\2\0", 4),             std::string_view("\xD7\xCD\xC6\x9A", 4),
      std::string_view("\1\0\x09\0", 4),           std::string_view("\2\0\x09\0", 4)};
  for (std::string_view signature : signatures)
    if (std::string_view(head).starts_with(signature)) return true;
  // The size test comes first so that bytes 41 to 43 exist when they are read.
  return head.size() >= 44 && head.starts_with(std::string_view("\1\0\0\0", 4)) && head.substr(41, 3) == "EMF";
}

}  // namespace

bool fctHasPictureExtension(std::string_view name) {
  return vb::matchesFilePattern(std::string(name), PictureFilePattern);
}

bool fctIsPictureFile(const std::string& path) {
  if (!fctHasPictureExtension(fs::path(path).filename().string())) return false;
  std::ifstream in(path, std::ios::binary);
  // 44 bytes reach as far as the longest check. The buffer is then cut to what was read, so a
  // short file is not matched against padding and one that cannot be opened leaves it empty.
  std::string head(44, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<std::size_t>(in.gcount()));
  return startsAsPicture(head);
}

std::string fctPhotoToSend(const std::string& name) {
  // A hidden file counts as missing, as in a directory search for files.
  if (!fctIsBarePictureName(name) || name[0] == '.') return {};
  const std::string path = gstrProgramPath + "Photos/" + name;
  std::error_code ec;
  // Both paths are resolved through their links before they are compared. A folder or file that
  // does not exist fails here already.
  const fs::path folder = fs::canonical(gstrProgramPath + "Photos", ec);
  if (ec) return {};
  const fs::path target = fs::canonical(path, ec);
  // The parent must be Photos itself, so a link into a subfolder is refused like one leading
  // outside.
  if (ec || target.parent_path() != folder || !fs::is_regular_file(target, ec) || ec) return {};
  return path;
}
