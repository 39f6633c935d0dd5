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

// Finds the received picture's name in Photos/; `place` puts a copy under a
// free name and says whether it did.
template <class Place>
PlacedPicture findPlace(const std::string& name, Place place) {
  PlacedPicture refused;
  refused.refused = true;
  if (!fctIsBarePictureName(name)) return refused;
  const std::string received = fctInboxPath(name);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(received, ec)) return {};
  // Only a picture: never another file waiting in Inbox/.
  if (!fctIsPictureFile(received)) return refused;
  std::string candidate = name;
  for (int k = 0; k <= MaxAttempts; ++k) {
    if (k > 0) candidate = nextPictureName(candidate, k);
    if (candidate.empty() || candidate.size() > PictureSize) return refused;
    const std::string target = fctPhotosPath(candidate);
    if (place(received, target)) return {candidate, true};
    // Received before: the picture is there already.
    if (sameBytes(received, target)) return {candidate, false};
    // A free name that could not be written: Photos/ may take it later.
    if (!std::filesystem::exists(target, ec)) return {};
  }
  return refused;
}

}  // namespace

PlacedPicture fctPlaceReceivedPicture(const std::string& name) {
  return findPlace(name, [](const std::string& from, const std::string& to) { return fctPlaceFile(from, to); });
}

bool fctReceivedPictureRefused(const std::string& name) {
  return findPlace(name, [](const std::string&, const std::string& to) {
           std::error_code ec;
           return !std::filesystem::exists(to, ec) && !ec;
         }).refused;
}
