#include "data/pictures.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "test_catalogue.h"

namespace {

std::string pictureBytes(std::size_t n) {
  std::string bytes(n, '\0');
  for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) & 255);
  return bytes;
}

const std::string Marker(22, 'M');

TEST(ConvertPicture, StripsTheMarker) {
  TempFolder folder;
  const std::string jpeg = pictureBytes(70000);
  const std::string source = folder.write("ziti.gpj", Marker + jpeg);
  EXPECT_TRUE(fctConvertPicture(source));
  EXPECT_EQ(TempFolder::read(folder.file("ziti.jpg")), jpeg);
  EXPECT_TRUE(std::filesystem::exists(source));
  EXPECT_FALSE(std::filesystem::exists(folder.file("ziti.jpg.part")));
}

TEST(ConvertPicture, NeverOverwritesAnExistingPicture) {
  TempFolder folder;
  const std::string source = folder.write("ziti.gpj", Marker + "new picture");
  folder.write("ziti.jpg", "old picture");
  EXPECT_FALSE(fctConvertPicture(source));
  EXPECT_EQ(TempFolder::read(folder.file("ziti.jpg")), "old picture");
}

TEST(ConvertPicture, AShortOrMissingSourceLeavesNoTarget) {
  TempFolder folder;
  const std::string shortSource = folder.write("short.gpj", "only a marker part");
  EXPECT_FALSE(fctConvertPicture(shortSource));
  EXPECT_FALSE(std::filesystem::exists(folder.file("short.jpg")));
  EXPECT_FALSE(fctConvertPicture(folder.file("missing.gpj")));
  EXPECT_FALSE(std::filesystem::exists(folder.file("missing.jpg")));
  EXPECT_FALSE(fctConvertPicture("abc"));
  // The failed attempt does not block a later conversion of a good file.
  folder.write("short.gpj", Marker + "picture");
  EXPECT_TRUE(fctConvertPicture(shortSource));
  EXPECT_EQ(TempFolder::read(folder.file("short.jpg")), "picture");
}

}  // namespace
