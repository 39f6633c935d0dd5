/*
 * Checks the small services the windows share: the file test, sounds, printing the current
 * selection, centring a form, opening a link and clearing blank grid rows. Scripted fakes stand in
 * for the sound player, the screen and the browser, and record what they were asked to do. Much of
 * the input comes from global variables, so each test sets those it needs before the call.
 */
#include "data/window_services.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "data/globals.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/form.h"
#include "platform/forms/testing.h"
#include "test_catalogue.h"

namespace {

// Wildcards are allowed, but case matters, and hidden files, folders and an empty path do not
// count as existing files.
TEST(FileExists, DirStyleMatches) {
  TempFolder folder;
  folder.write("Recipes.cmc", "x");
  folder.write(".hidden.cmc", "x");
  std::filesystem::create_directory(folder.path() / "Photos.cmc");
  const struct {
    std::string path;
    bool exists;
  } cases[] = {
      {folder.file("Recipes.cmc"), true},   {folder.file("Rec*.cmc"), true},
      {folder.file("Recipes.c?c"), true},   {folder.file("recipes.cmc"), false},
      {folder.file("Missing.cmc"), false},  {folder.file(".hidden.cmc"), false},
      {folder.file("*.hidden.cmc"), false}, {folder.file("Photos.cmc"), false},
      {folder.file("Ph*"), false},          {folder.file("none/*.cmc"), false},
      {"", false},
  };

  for (const auto& c : cases) EXPECT_EQ(fctFileExists(c.path), c.exists) << c.path;
}

class WindowServices : public ::testing::Test {
 protected:
  // The print handler captures a local variable of its test by reference, so it must not outlive
  // that test.
  void TearDown() override {
    setPrintSelectionHandler(nullptr);
    gblnSound = false;
  }
  vb::test::Fakes fakes_;
};

TEST_F(WindowServices, PlaySoundOnlyWhenSoundIsOn) {
  gstrProgramPath = "/opt/cookvault/";
  gblnSound = false;
  std::string name = "CashReg.wav";
  subPlaySound(name);
  EXPECT_EQ(name, "CashReg.wav");
  EXPECT_TRUE(fakes_.sound.played.empty());
  gblnSound = true;
  subPlaySound(name);
  // The name is completed in place with the program path, but only when the sound is really
  // played.
  EXPECT_EQ(name, "/opt/cookvault/CashReg.wav");
  EXPECT_EQ(fakes_.sound.played, std::vector<std::string>{"/opt/cookvault/CashReg.wav"});
}

TEST_F(WindowServices, PrintCurrentSelectionPassesTheCodeOfTheChoice) {
  std::vector<long> codes;
  glngCurrentRecipeCode = 42;
  gintProcessChoice = 1;
  subPrintCurrentSelection();  // no print preview yet: nothing happens
  setPrintSelectionHandler([&](long& code) {
    codes.push_back(code);
    return 0;
  });
  subPrintCurrentSelection();
  gintProcessChoice = 2;
  subPrintCurrentSelection();
  // Choice 1 passes the current recipe code, 42, and choice 2 passes 0. The call made before the
  // handler was set leaves no entry.
  EXPECT_EQ(codes, (std::vector<long>{42, 0}));
}

TEST_F(WindowServices, CenterFormAndOpenUrl) {
  vb::Form form;
  form.Load();
  form.Move(100, 100, 4800, 3600);
  subCenterForm(form);  // the fake screen: 15360 x 11520 twips
  // Half of the free space goes on each side: (15360 - 4800) / 2 = 5280 and (11520 - 3600) / 2 =
  // 3960.
  EXPECT_EQ(form.Left(), 5280);
  EXPECT_EQ(form.Top(), 3960);
  EXPECT_EQ(form.Width(), 4800);
  EXPECT_TRUE(fctOpenURL(form, "https://example.org/"));
  EXPECT_EQ(fakes_.urls.urls, std::vector<std::string>{"https://example.org/"});
}

class GridForm : public vb::Form {
 public:
  vb::DataGrid ssIngr{this, "ssIngr"};

 protected:
  void design() override {
    for (const char* caption : {"Wanted", "Unwanted", "Other"}) ssIngr.addColumn(caption);
  }
};

TEST_F(WindowServices, RemoveEmptyGridRowsKeepsTheOthersInOrder) {
  GridForm form;
  form.Load();
  // A grid without rows gives false, as there was nothing to remove.
  EXPECT_FALSE(fctRemoveEmptyGridRows(form.ssIngr));
  form.ssIngr.AddItem("  \t \t ");
  EXPECT_TRUE(fctRemoveEmptyGridRows(form.ssIngr));
  EXPECT_EQ(form.ssIngr.Rows(), 0);
  // Tabs separate the cells, and a row goes only if all its cells are blank. Two blank rows stand
  // next to each other because a loop that steps on after removing a row would miss the second.
  for (const char* row : {"eggs\t\t", "\t\t", " \t \t", "\tmilk\t", "\t\t", "\t\tsalt"}) form.ssIngr.AddItem(row);
  EXPECT_TRUE(fctRemoveEmptyGridRows(form.ssIngr));
  ASSERT_EQ(form.ssIngr.Rows(), 3);
  EXPECT_EQ(form.ssIngr.cellDisplay(0, 0), "eggs");
  EXPECT_EQ(form.ssIngr.cellDisplay(1, 1), "milk");
  EXPECT_EQ(form.ssIngr.cellDisplay(2, 2), "salt");
}

}  // namespace
