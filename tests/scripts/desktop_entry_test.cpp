// The menu entry that scripts/install-desktop-entry writes, started as the
// desktop starts it (gio launch): it runs this build with the folders the
// run used, whatever characters the paths hold.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

std::string quoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

struct Case {
  const char* name;
  bool overrides;
};

class DesktopEntry : public ::testing::TestWithParam<Case> {};

TEST_P(DesktopEntry, StartsTheProgramWithTheRunsFolders) {
  if (std::system("command -v gio >/dev/null 2>&1") != 0) GTEST_SKIP() << "gio is not installed";
  TempFolder tmp;
  // A build folder and program folder whose names the entry must quote.
  const std::string build = tmp.file("build $HOME `x` \"q\" 50% \\z");
  const std::string record = tmp.file("started.txt");
  const std::string program = tmp.write(
      (fs::path(build).filename() / "src" / "app" / "cookvault").string(),
      "#!/bin/sh\n{ echo \"home=$COOKVAULT_HOME\"; echo \"settings=$COOKVAULT_SETTINGS\";"
      " for a in \"$@\"; do echo \"arg=$a\"; done; } > " + quoted(record + ".part") + " && mv " +
          quoted(record + ".part") + " " + quoted(record) + "\n");
  fs::permissions(program, fs::perms::owner_all);
  const std::string home = tmp.file("my 'home' $1 %u");

  std::string env = "XDG_DATA_HOME=" + quoted(tmp.file("data")) + " ";
  env += GetParam().overrides ? "COOKVAULT_HOME=" + quoted(home) + " COOKVAULT_SETTINGS=" + quoted("cfg/a b.ini") + " "
                              : "COOKVAULT_HOME= COOKVAULT_SETTINGS= ";
  const std::string install = "cd " + quoted(tmp.file("")) + " && env " + env +
                              quoted(testing_support::sourceDir() + "/scripts/install-desktop-entry") + " " +
                              quoted(build) + " >/dev/null";
  ASSERT_EQ(std::system(install.c_str()), 0);

  // The desktop starts it from elsewhere, without the run's variables.
  const std::string launch = "cd / && env -u COOKVAULT_HOME -u COOKVAULT_SETTINGS gio launch " +
                             quoted(tmp.file("data/applications/cookvault.desktop")) + " " +
                             quoted(tmp.file("Family recipes.cmc")) + " >/dev/null 2>&1";
  ASSERT_EQ(std::system(launch.c_str()), 0);
  // gio starts the program and returns; the program writes its record once.
  for (int i = 0; i < 600 && !fs::exists(record); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  std::ifstream in(record);
  std::stringstream got;
  got << in.rdbuf();

  const std::string want = GetParam().overrides ? "home=" + home + "\nsettings=" + tmp.file("cfg/a b.ini") + "\n"
                                                : std::string("home=\nsettings=\n");
  EXPECT_EQ(got.str(), want + "arg=" + tmp.file("Family recipes.cmc") + "\n");
}

INSTANTIATE_TEST_SUITE_P(Runs, DesktopEntry,
                         ::testing::Values(Case{"FoldersMovedByTheRun", true}, Case{"DefaultFolders", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
