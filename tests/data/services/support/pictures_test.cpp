/*
 * Checks two picture routines on real files in a temporary folder. fctConvertPicture turns a .gpj
 * file, a 22-byte marker followed by the picture, into a .jpg beside it, and
 * fctKeepPictureInFolder returns the name under which a picture is stored in the Photos folder.
 * The tests compare file contents as well as results, so that a refused or failed call is also
 * seen to leave existing files alone.
 */
#include "data/pictures.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "test_catalogue.h"

namespace {

// The i / 251 term keeps the pattern from repeating every 256 bytes: byte 0 is 0, but byte 256 is
// (1792 + 1) & 255 = 1. A block copied twice or out of place therefore changes the comparison.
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
  // The source stays, and no partial file may remain beside the finished picture.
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
  // This text has 18 bytes, fewer than the 22 of the marker, so there is no picture to extract.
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

// A picture chosen for a recipe is kept in the Photos folder, where the
// program looks for it: one already there keeps its name, another is copied
// under a name free there and short enough for the recipe's column.
TEST(KeepPictureInFolder, CopiesUnderAFreeNameThatFits) {
  TempFolder folder;
  // The trailing slash is needed because file names are appended directly to this path.
  const std::string photos = folder.file("Photos") + "/";
  folder.write("Photos/soup.png", "kept");
  folder.write("Photos/stew-2.png", "kept too");
  folder.write("Photos/stew.png", "kept as well");
  const std::string longName = std::string(40, 'x') + ".png";
  const struct {
    std::string source;
    std::string stored;
  } cases[] = {
      {folder.file("Photos/soup.png"), "soup.png"},
      {folder.write("elsewhere/curry.png", "curry"), "curry.png"},
      {folder.write("elsewhere/stew.png", "stew"), "stew-3.png"},
      {folder.write("elsewhere/" + longName, "long"), std::string(26, 'x') + ".png"},
  };
  // stew.png and stew-2.png are taken, which leads to stew-3.png. The long name is cut to 26
  // letters so that it has 30 characters with its extension.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(fctKeepPictureInFolder(c.source, photos), c.stored);
    EXPECT_EQ(TempFolder::read(photos + c.stored), TempFolder::read(c.source));
  }
  EXPECT_EQ(TempFolder::read(photos + "stew.png"), "kept as well");
  EXPECT_EQ(fctKeepPictureInFolder(folder.file("elsewhere/none.png"), photos), "");
  EXPECT_FALSE(std::filesystem::exists(photos + "none.png"));
}

}  // namespace
