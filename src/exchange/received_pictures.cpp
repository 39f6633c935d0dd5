#include "exchange/received_pictures.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "data/photo_files.h"
#include "exchange/inbox_files.h"

namespace {

// The picture field holds at most this many characters.
constexpr std::size_t PictureSize = 30;
constexpr int MaxAttempts = 51;

// "cake.jpg" gives "cake1.jpg", that one "cake12.jpg"; "" without a ".".
std::string nextPictureName(const std::string& previous, int k) {
  const std::size_t dot = previous.find('.');
  if (dot == std::string::npos) return {};
  return previous.substr(0, dot) + std::to_string(k) + previous.substr(dot);
}

std::string bytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool sameBytes(const std::string& a, const std::string& b) {
  std::error_code ec;
  if (std::filesystem::file_size(a, ec) != std::filesystem::file_size(b, ec) || ec) return false;
  return bytesOf(a) == bytesOf(b);
}

}  // namespace

PlacedPicture fctPlaceReceivedPicture(const std::string& name) {
  if (!fctIsBarePictureName(name)) return {};
  const std::string received = fctInboxPath(name);
  std::error_code ec;
  // Only a picture: never another file waiting in Inbox/.
  if (!std::filesystem::is_regular_file(received, ec) || !fctIsPictureFile(received)) return {};
  std::string candidate = name;
  for (int k = 0; k <= MaxAttempts; ++k) {
    if (k > 0) candidate = nextPictureName(candidate, k);
    if (candidate.empty() || candidate.size() > PictureSize) return {};
    if (fctPlaceFile(received, fctPhotosPath(candidate))) return {candidate, true};
    // Received before: the picture is there already.
    if (sameBytes(received, fctPhotosPath(candidate))) return {candidate, false};
  }
  return {};
}
