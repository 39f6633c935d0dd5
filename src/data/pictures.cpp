#include "data/pictures.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "data/window_services.h"
#include "platform/vb/strings.h"

namespace fs = std::filesystem;

namespace {

constexpr std::uintmax_t MarkerSize = 22;
constexpr std::size_t BlockSize = 32768;

bool copyWithoutMarker(const std::string& source, const std::string& target) {
  std::ifstream in(source, std::ios::binary);
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  if (!in || !out) return false;
  in.seekg(static_cast<std::streamoff>(MarkerSize));
  std::vector<char> block(BlockSize);
  while (in) {
    in.read(block.data(), static_cast<std::streamsize>(block.size()));
    out.write(block.data(), in.gcount());
  }
  out.flush();
  return in.eof() && out.good();
}

}  // namespace

bool fctConvertPicture(const std::string& path) {
  if (vb::Len(path) < 4) return false;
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
