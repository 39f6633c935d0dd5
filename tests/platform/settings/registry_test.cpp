/*
 * Checks the settings store through both of its faces: the plain readSetting and writeSetting, and
 * calls modelled on the Windows registry that work on the same INI file. useSettingsFile decides
 * which file all of them use, so the fixture points it at a fresh temporary file and each test may
 * redirect it. The last two tests cover where files are looked for and whether the install
 * script's output can be read back.
 */
#include "platform/settings/registry.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "platform/settings/settings_file.h"
#include "support/temp_folder.h"

using namespace settings;
using testing_support::TempFolder;

namespace {

class Registry : public ::testing::Test {
 protected:
  void SetUp() override {
    file = dir.write("Cookvault.ini",
                     "[Path]\nProgram=/opt/cv/\nDatabase=/opt/cv/\nDatabaseName=Recipes.cmc\n");
    useSettingsFile(file);
  }
  // The chosen file outlives the test object, so it is cleared before the temporary folder goes.
  void TearDown() override { useSettingsFile(""); }
  TempFolder dir;
  std::string file;
};

}  // namespace

TEST_F(Registry, RoundTripThroughTheFile) {
  EXPECT_EQ(readSetting("Path", "Program"), "/opt/cv/");
  // The explicit length of 3 keeps the NUL in the middle; without it the string would end after
  // the first byte.
  ASSERT_TRUE(writeSetting("Email", "Password", std::string("\xAC\x00\xB0", 3)));
  ASSERT_TRUE(writeSetting("Print\\Margin", "Top", "15"));
  EXPECT_EQ(readSetting("Email", "Password"), std::string("\xAC\x00\xB0", 3));
  // Section and name are found regardless of case.
  EXPECT_EQ(readSetting("PRINT\\margin", "top"), "15");
  // Loading the file afresh shows that the value reached the disk.
  EXPECT_EQ(SettingsFile::load(file).get("Print\\Margin", "Top"), "15");
  // Other sections are kept.
  EXPECT_EQ(readSetting("Path", "DatabaseName"), "Recipes.cmc");
}

TEST_F(Registry, MissingThingsReadAsEmpty) {
  // A missing name, a missing section and a missing file all read as empty, without an error.
  EXPECT_EQ(readSetting("Path", "Nothing"), "");
  EXPECT_EQ(readSetting("Email", "POP"), "");
  useSettingsFile(dir.file("absent.ini"));
  EXPECT_EQ(readSetting("Path", "Program"), "");
}

TEST_F(Registry, RefusedWriteIsReportedAndChangesNothing) {
  // A regular file stands where a folder is needed, so the write fails even for root.
  std::string blocker = dir.write("blocker", "x");
  useSettingsFile(blocker + "/Cookvault.ini");
  EXPECT_FALSE(writeSetting("User", "Name", "Ann"));
  useSettingsFile(file);
  EXPECT_EQ(readSetting("User", "Name"), "");
}

TEST_F(Registry, CallsBehaveLikeTheRegistry) {
  HKEY key = 0;
  EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\HLX\\Cookvault\\1.0\\Email", 0, KEY_ALL_ACCESS, &key),
            ERROR_FILE_NOT_FOUND);  // opened, never created
  EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Other\\Tool", 0, KEY_ALL_ACCESS, &key),
            ERROR_FILE_NOT_FOUND);
  // The path names an existing section, so only the root handle of 0 can be the reason for the
  // refusal.
  EXPECT_EQ(RegOpenKeyExA(0, "SOFTWARE\\HLX\\Cookvault\\1.0\\Path", 0, KEY_ALL_ACCESS, &key), ERROR_INVALID_HANDLE);

  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "software\\hlx\\cookvault\\1.0\\PATH", 0, KEY_ALL_ACCESS, &key),
            ERROR_SUCCESS);
  DWORD type = 0, size = 0;
  // A null data pointer asks for type and size only. The size counts the closing NUL, 11 + 1 = 12,
  // while the string read next comes without it.
  ASSERT_EQ(RegQueryValueExA(key, "databasename", 0, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_SZ);
  EXPECT_EQ(size, 12u);  // "Recipes.cmc" and its NUL
  std::string data;
  ASSERT_EQ(RegQueryValueExA(key, "DatabaseName", 0, &type, &data, &size), ERROR_SUCCESS);
  EXPECT_EQ(data, "Recipes.cmc");
  EXPECT_EQ(RegQueryValueExA(key, "Absent", 0, &type, &data, &size), ERROR_FILE_NOT_FOUND);

  // REG_SZ keeps every byte, a final NUL too; REG_DWORD becomes decimal text.
  EXPECT_EQ(RegSetValueExA(key, "Program", 0, REG_SZ, std::string("/srv/cv/\0", 9)), ERROR_SUCCESS);
  // The four bytes are read lowest first, so 07 00 00 00 is stored as "7".
  EXPECT_EQ(RegSetValueExA(key, "Language", 0, REG_DWORD, std::string("\x07\x00\x00\x00", 4)), ERROR_SUCCESS);
  EXPECT_EQ(RegSetValueExA(key, "Odd", 0, 3, "x"), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(readSetting("Path", "Program"), std::string("/srv/cv/\0", 9));
  EXPECT_EQ(readSetting("Path", "Language"), "7");
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  // A closed handle stays invalid, for a second close as well as for reading.
  EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegQueryValueExA(key, "Program", 0, &type, &data, &size), ERROR_INVALID_HANDLE);

  // A key opened for reading only refuses writes.
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, std::string(CookvaultKeyPath) + "Path", 0, KEY_QUERY_VALUE, &key),
            ERROR_SUCCESS);
  EXPECT_EQ(RegSetValueExA(key, "Program", 0, REG_SZ, "/x/"), ERROR_ACCESS_DENIED);
  RegCloseKey(key);
}

TEST_F(Registry, LocationsFollowTheEnvironment) {
  // Clears the fixture's explicit choice, so that the environment decides.
  useSettingsFile("");
  setenv("COOKVAULT_SETTINGS", "/tmp/x.ini", 1);
  EXPECT_EQ(currentSettingsFile(), "/tmp/x.ini");
  unsetenv("COOKVAULT_SETTINGS");
  setenv("XDG_CONFIG_HOME", "/cfg", 1);
  EXPECT_EQ(settingsFileLocation(), "/cfg/HLX/Cookvault.ini");
  setenv("XDG_CONFIG_HOME", "relative", 1);  // ignored, as the XDG rules say
  setenv("HOME", "/home/ann", 1);
  EXPECT_EQ(settingsFileLocation(), "/home/ann/.config/HLX/Cookvault.ini");
  setenv("COOKVAULT_HOME", "/opt/cv", 1);
  // The folder comes back with a slash at its end even though the variable has none.
  EXPECT_EQ(defaultProgramFolder(), "/opt/cv/");
  unsetenv("COOKVAULT_HOME");
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(defaultProgramFolder(), "/home/ann/.local/share/Cookvault/");
}

TEST_F(Registry, ReadsTheFileTheInstallerWrites) {
  std::string src = testing_support::sourceDir();
  ASSERT_FALSE(src.empty());
  // The space and the backslash test the quoting in the shell command and the escaping in the INI
  // file.
  std::string home = dir.file("program folder\\with a backslash");
  std::string ini = dir.file("config/HLX/Cookvault.ini");
  std::string command = "COOKVAULT_HOME='" + home + "' COOKVAULT_SETTINGS='" + ini + "' '" + src +
                        "/scripts/install-folder' '" + dir.file("build") + "' 2>/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  useSettingsFile(ini);
  EXPECT_EQ(readSetting("Path", "Program"), home + "/");
  EXPECT_EQ(readSetting("Path", "Database"), home + "/");
  EXPECT_EQ(readSetting("Path", "DatabaseName"), "Recipes.cmc");
  struct stat st {};
  ASSERT_EQ(::stat(ini.c_str(), &st), 0);
  // The mask drops the file type bits. Only the owner may read or write the settings.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}
