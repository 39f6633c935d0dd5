#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <stdexcept>

#include "platform/settings/settings_file.h"
#include "support/temp_folder.h"

using settings::SettingsFile;
using testing_support::TempFolder;

TEST(SettingsFile, ReadsTheInstalledFormatWithoutRegardToCase) {
  SettingsFile f = SettingsFile::parse(
      "; written by hand\n"
      "[Path]\r\n"
      "Program=/home/ann/.local/share/Cookvault/\r\n"
      "DatabaseName = Recipes.cmc \n"
      "stray line\n"
      "[Print\\Font]\n"
      "Font=DejaVu Serif\n"
      "[print\\FONT]\n"
      "Size=10\n");
  EXPECT_EQ(f.get("path", "PROGRAM"), "/home/ann/.local/share/Cookvault/");
  EXPECT_EQ(f.get("Path", "DatabaseName"), "Recipes.cmc");
  EXPECT_EQ(f.get("Print\\font", "font"), "DejaVu Serif");
  EXPECT_EQ(f.get("Print\\Font", "Size"), "10");  // a repeated section merges
  EXPECT_EQ(f.get("Path", "Database"), std::nullopt);
  EXPECT_EQ(f.get("Email", "POP"), std::nullopt);
  EXPECT_FALSE(f.hasSection("Print"));  // "Print\Font" is not "Print"
}

TEST(SettingsFile, WritesWhatItReadsBack) {
  SettingsFile f;
  f.set("Print\\Margin", "Top", "10");
  f.set("Email", "Password", std::string("\x01\xFF=\\ ]", 6));
  f.set("Email", "=odd name", "x");
  f.set("print\\margin", "TOP", "12");  // same value, first spelling kept
  std::string text = f.serialize();
  EXPECT_NE(text.find("[Print\\Margin]\nTop=12\n"), std::string::npos) << text;
  SettingsFile back = SettingsFile::parse(text);
  EXPECT_EQ(back.get("Print\\Margin", "Top"), "12");
  EXPECT_EQ(back.get("Email", "Password"), std::string("\x01\xFF=\\ ]", 6));
  EXPECT_EQ(back.get("Email", "=odd name"), "x");
  EXPECT_EQ(back.serialize(), text);
}

TEST(SettingsFile, SaveIsAtomicAndPrivate) {
  TempFolder dir;
  std::string path = dir.write("HLX/Cookvault.ini", "[Path]\nProgram=/old/\n");
  ::chmod(path.c_str(), 0644);

  // A crash after the new content is written but before the rename leaves
  // the old file whole.
  EXPECT_THROW(settings::writeFileAtomically(path, "[Path]\nProgram=/new/\n",
                                             [] { throw std::runtime_error("crash"); }),
               std::runtime_error);
  EXPECT_EQ(TempFolder::read(path), "[Path]\nProgram=/old/\n");

  SettingsFile f = SettingsFile::load(path);
  f.set("Path", "Program", "/new/");
  ASSERT_TRUE(f.save(path));
  EXPECT_EQ(SettingsFile::load(path).get("Path", "Program"), "/new/");
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // Only the crash's leftover remains beside the file.
  int others = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.path() / "HLX"))
    if (e.path().filename() != "Cookvault.ini") ++others;
  EXPECT_EQ(others, 1);
}

TEST(SettingsFile, MissingOrUnwritableFiles) {
  TempFolder dir;
  EXPECT_FALSE(SettingsFile::load(dir.file("absent.ini")).hasSection("Path"));
  // A new file and its folder are created.
  EXPECT_TRUE(SettingsFile().save(dir.file("new/HLX/Cookvault.ini")));
  // A plain file where the folder should be: no write, even for root.
  std::string blocker = dir.write("blocker", "x");
  SettingsFile f;
  f.set("Path", "Program", "/x/");
  EXPECT_FALSE(f.save(blocker + "/Cookvault.ini"));
  EXPECT_FALSE(f.save(dir.path().string()));  // a folder in the way of the rename
}

TEST(SettingsFile, ALinkedFileStaysALink) {
  TempFolder dir;
  std::string real = dir.write("dotfiles/Cookvault.ini", "[Path]\n");
  std::filesystem::create_symlink(real, dir.file("Cookvault.ini"));
  SettingsFile f;
  f.set("Path", "Program", "/p/");
  ASSERT_TRUE(f.save(dir.file("Cookvault.ini")));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.file("Cookvault.ini")));
  EXPECT_EQ(SettingsFile::load(real).get("Path", "Program"), "/p/");
}
