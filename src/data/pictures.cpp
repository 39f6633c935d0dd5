/*
 * Writes picture files without ever replacing an existing one. One routine strips the leading
 * marker from a file and stores the rest as a .jpg beside it; the other brings a picture into the
 * photo folder under a free name that fits the given length. Failures come back as false or an
 * empty name, not as exceptions from the file calls.
 */
#include "data/pictures.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "data/window_services.h"
#include "platform/vb/strings.h"

namespace fs = std::filesystem;

namespace {

constexpr std::uintmax_t MarkerSize = PictureMarkerSize;
constexpr std::size_t BlockSize = 32768;

bool copyWithoutMarker(const std::string& source, const std::string& target) {
  std::ifstream in(source, std::ios::binary);
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  if (!in || !out) return false;
  // The caller has made sure that the file is longer than the marker, so at least one byte
  // follows.
  in.seekg(static_cast<std::streamoff>(MarkerSize));
  std::vector<char> block(BlockSize);
  while (in) {
    in.read(block.data(), static_cast<std::streamsize>(block.size()));
    // The last read is usually short, so only the bytes it delivered are written.
    out.write(block.data(), in.gcount());
  }
  out.flush();
  // The loop also ends on a read error; only reaching the end of the file with all output written
  // counts as success.
  return in.eof() && out.good();
}

}  // namespace

bool fctConvertPicture(const std::string& path) {
  if (vb::Len(path) < 4) return false;
  // Exactly four characters are replaced, a dot and three letters: "cake.abc" becomes "cake.jpg".
  const std::string target = vb::Left(path, vb::Len(path) - 4) + ".jpg";
  if (fctFileExists(target)) return false;
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec || size <= MarkerSize) return false;
  // Written under another name first, so no half or empty picture ever
  // carries the target's name.
  const std::string partial = target + ".part";
  if (!copyWithoutMarker(path, partial)) {
    fs::remove(partial, ec);
    return false;
  }
  fs::rename(partial, target, ec);
  if (ec) {
    fs::remove(partial, ec);
    return false;
  }
  return true;
}

namespace {

// `stem` + `suffix` + `extension`, the stem cut so that the whole fits.
std::string fittedName(const std::string& stem, const std::string& suffix, const std::string& extension, long maxLength) {
  // At least one character of the stem stays. With stem "strawberrycake", suffix "-2", extension
  // ".jpg" and maxLength 12, room is 6 and the name is "strawb-2.jpg".
  const long room = std::max(1L, maxLength - vb::Len(suffix) - vb::Len(extension));
  return vb::Left(stem, room) + suffix + extension;
}

}  // namespace

std::string fctKeepPictureInFolder(const std::string& path, const std::string& photos, long maxLength) {
  std::error_code ec;
  const fs::path source = fs::path(path);
  const fs::path folder = fs::path(photos);
  // A picture already in the folder keeps its name and is not copied, and maxLength is not applied
  // to it. If the folders cannot be compared, the copy is tried.
  if (fs::equivalent(source.parent_path(), folder, ec) && !ec) return source.filename().string();
  const std::string stem = source.stem().string(), extension = source.extension().string();
  // The plain name is tried first, then "-2", "-3" and so on up to "-9999"; after that the result
  // is empty.
  for (int n = 1; n < 10000; ++n) {
    const std::string name = fittedName(stem, n == 1 ? "" : "-" + std::to_string(n), extension, maxLength);
    const fs::path target = folder / fs::path(name);
    if (fs::exists(target, ec)) continue;
    ec.clear();
    // Without an overwrite option copy_file refuses an existing target, so a file that appears
    // after the test above is kept. A failed copy ends the search instead of trying the next
    // number.
    fs::copy_file(source, target, ec);
    return ec ? std::string() : name;
  }
  return {};
}
