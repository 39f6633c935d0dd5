// Start-up and shut-down of the whole program on the starter database.

#include <sqlite3.h>

#include <filesystem>

#include "app_env.h"
#include "data/fixtures/fixtures.h"
#include "data/globals.h"
#include "data/window_hooks.h"
#include "support/counting_window_hooks.h"
#include "platform/jet/dao.h"
#include "platform/vb/convert.h"
#include "shell/fmDirec.h"
#include "shell/fmMain.h"
#ifdef COOKVAULT_APP_HAS_BROWSER
#include "browser/fmRecipe2.h"
#include "browser/fmSearch.h"
#endif
#ifdef COOKVAULT_APP_HAS_EDITOR
#include <sqlite3.h>
#include <sys/stat.h>

#include <QTest>

#include "editor/fmEditRecipe.h"
#include "platform/jet/error.h"
#include "support/child_process.h"
#include "editor/fmUSDANutrient.h"
#include "user_input.h"
#endif

namespace {

#ifdef COOKVAULT_APP_HAS_BROWSER

TEST_F(AppFlow, StartUpShowsTheStarterRecipesInsideTheMainWindow) {
  ASSERT_TRUE(startProgram());
  ASSERT_TRUE(vb::isLoaded<fmRecipe2>());
  fmMain& m = vb::form<fmMain>();
  fmRecipe2& r = vb::form<fmRecipe2>();
  EXPECT_TRUE(m.Visible());
  EXPECT_TRUE(r.Visible());
  EXPECT_TRUE(gblnDatabaseOpen);
  EXPECT_TRUE(gblnRecipeWindowOpen);
  EXPECT_TRUE(m.mnuRecipe.Enabled());
  EXPECT_TRUE(m.mnudbClose.Enabled());
  EXPECT_EQ(count("Recipe"), 12);
  EXPECT_EQ(r.ssList.Rows(), 12);
  EXPECT_EQ(m.sbStatusBar.Panels(1).Text(), "12" + text(1289) + "/ 0" + text(1290));
  EXPECT_EQ(m.sbStatusBar.Panels(2).Text(), "Recipes.cmc");
  EXPECT_EQ(m.sbStatusBar.Panels(2).ToolTipText(), data + "Recipes.cmc");
  EXPECT_FALSE(m.sbStatusBar.Panels(3).Text().empty());
  EXPECT_FALSE(m.sbStatusBar.Panels(4).Text().empty());
  // The recipe on show is the list's current one.
  ASSERT_NE(glngCurrentRecipeCode, 0);
  EXPECT_EQ(r.lbRecipeName.Caption(),
            vb::CStr(scalar("SELECT Name FROM Recipe WHERE Code = " + std::to_string(glngCurrentRecipeCode))));
  EXPECT_EQ(fakes.screen.pointer, vb::vbDefault);
  screenshot(m, "app-main");
}

int indexOf(const vb::FileListBox& list, const std::string& name) {
  for (int i = 0; i < list.ListCount(); ++i)
    if (list.List(i) == name) return i;
  return -1;
}

// Opening another database closes the search and recipe windows of the
// first and shows the recipe window again on the second.
TEST_F(AppFlow, OpeningAnotherDatabaseShowsItsRecipes) {
  auto other = fixtures::createRecipeDatabase(data + "Other.cmc", schema::Version::V200);
  fixtures::addRecipes(other, 3);
  other.Close();
  ASSERT_TRUE(startProgram());
  fmMain& m = vb::form<fmMain>();
  m.mnuSearch.click();
  ASSERT_TRUE(vb::isLoaded<fmSearch>());
  fakes.modal.expect<fmDirec>([](fmDirec& d) { d.fileMDB.dblClickItem(indexOf(d.fileMDB, "Other.cmc")); });
  m.mnudbOpen.click();
  ASSERT_TRUE(gblnDatabaseOpen);
  EXPECT_FALSE(vb::isLoaded<fmSearch>());
  EXPECT_FALSE(gblnSearchOpen);
  ASSERT_TRUE(vb::isLoaded<fmRecipe2>());
  fmRecipe2& r = vb::form<fmRecipe2>();
  EXPECT_TRUE(r.Visible());
  EXPECT_EQ(r.ssList.Rows(), 3);
  EXPECT_EQ(count("Recipe"), 3);
  EXPECT_EQ(m.sbStatusBar.Panels(1).Text(), "3" + text(1289) + "/ 0" + text(1290));
  EXPECT_EQ(m.sbStatusBar.Panels(2).Text(), "Other.cmc");
  EXPECT_TRUE(m.mnuRecipe.Enabled());
  EXPECT_TRUE(m.mnuAddRecipe.Enabled());
}

// Compacting or repairing closes the recipe window and the database, works
// on the file and opens both again. The search window, shown first, must let
// go of the file too.
TEST_F(AppFlow, CompactAndRepairReopenTheRecipeWindow) {
  ASSERT_TRUE(startProgram());
  fmMain& m = vb::form<fmMain>();
  m.mnuSearch.click();
  ASSERT_TRUE(vb::isLoaded<fmSearch>());
  const struct {
    vb::Menu fmMain::*menu;
    long said;
  } cases[] = {{&fmMain::mnuMtnCompact, 1226}, {&fmMain::mnuMtnRepair, 1398}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.said);
    fakes.msgbox.expect(vb::vbInformation, text(c.said));
    (m.*c.menu).click();
    EXPECT_TRUE(gblnDatabaseOpen);
    ASSERT_TRUE(vb::isLoaded<fmRecipe2>());
    EXPECT_TRUE(vb::form<fmRecipe2>().Visible());
    EXPECT_EQ(vb::form<fmRecipe2>().ssList.Rows(), 12);
    EXPECT_EQ(count("Recipe"), 12);
    EXPECT_TRUE(m.mnuRecipe.Enabled());
  }
}

// Fault: a database whose nutrient links name a file the file system will
// not look at (here a folder link that loops; for another user, a private
// program folder) stopped the open with the file system's error, at every
// start, and Repair could not be reached. The links are made again to this
// program folder's nutrient database, without a word, and Repair works.
TEST_F(AppFlow, StartUpLinksTheNutrientsAgainWhenTheLinkedFileCannotBeReached) {
  const std::string loop = temp.file("loop");
  std::filesystem::create_directory_symlink("loop", loop);
  const std::string file = data + "Recipes.cmc";
  std::string relink = "DELETE FROM jet_links;";
  for (const char* table : {"N_Details", "N_Item", "N_Measure", "N_Name", "N_Weight"})
    relink += std::string("INSERT INTO jet_links VALUES ('") + table + "', ';Database=" + loop +
              "/program/Cvs_Nut.mdb', '" + table + "');";
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, relink.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }
  ASSERT_TRUE(startProgram());
  EXPECT_TRUE(gblnDatabaseOpen);
  EXPECT_TRUE(gblnNutrientDB);
  EXPECT_GT(count("N_Item"), 0);
  fakes.msgbox.expect(vb::vbInformation, text(1398));
  vb::form<fmMain>().mnuMtnRepair.click();
  EXPECT_TRUE(fakes.msgbox.done());
  EXPECT_TRUE(gblnDatabaseOpen);
  EXPECT_EQ(fileNumber(file, "SELECT count(*) FROM jet_links WHERE connect = ';Database=" + program + "Cvs_Nut.mdb'"),
            5);
  EXPECT_EQ(fileNumber(file, "SELECT count(*) FROM jet_links"), 5);
}

#ifdef COOKVAULT_APP_HAS_EDITOR

// The recipes of the file as another program reads it.
std::string recipesInFile(const std::string& path) {
  sqlite3* db = nullptr;
  sqlite3_stmt* s = nullptr;
  std::string out = "cannot be read";
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db, "SELECT count(*) FROM Recipe", -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
    out = std::to_string(sqlite3_column_int(s, 0)) + " recipes";
  sqlite3_finalize(s);
  sqlite3_close(db);
  return out;
}

ino_t inodeOf(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// The nutrient-link dialog opened on a linked line lists its food; left by
// Exit at once (a user's click, which runs nothing the dialog left pending
// first), it holds no connection to the recipe file afterwards: Compact and
// Repair chosen from the menu work on the file, and Close database leaves
// the file closed.
TEST_F(AppFlow, CompactAndRepairWorkAfterTheNutrientLinkDialog) {
  if (!starter) GTEST_SKIP() << "needs the starter database (its first recipe's lines are linked)";
  ASSERT_TRUE(startProgram());
  fmMain& m = vb::form<fmMain>();
  user::RealModalWindows modals;
  const std::string file = data + "Recipes.cmc";
  auto linkDialogLeftByExit = [&] {
    long foods = -1;
    user::whenModal<fmEditRecipe>([&](fmEditRecipe& e) {
      user::activate(e);
      user::clickTab(e.tabDetails, 5);
      user::clickCell(e.ssItemNut, 0, 4);
      user::whenModal<fmUSDANutrient>([&](fmUSDANutrient& d) {
        foods = d.ssNut.Rows();
        QWidget* exit = user::widgetOf(d.cmdCancel);
        QTest::mouseClick(exit, Qt::LeftButton, {}, exit->rect().center());
      });
      user::clickToolbarButton(e.tlbarItemNut, "LinkUsda");
      user::click(e.cmdSaveExit);
    });
    user::chooseMenu(m.mnuModifyRecipe);
    EXPECT_EQ(foods, 1);
    EXPECT_FALSE(vb::isLoaded<fmEditRecipe>());
  };
  auto maintain = [&](vb::Menu& menu, long said) {
    fakes.msgbox.expect(vb::vbInformation, text(said));
    user::chooseMenu(menu);
    EXPECT_TRUE(gblnDatabaseOpen);
    EXPECT_FALSE(std::filesystem::exists(file + "_New.cmc"));
    EXPECT_EQ(recipesInFile(file), "12 recipes");
  };

  linkDialogLeftByExit();
  const ino_t before = inodeOf(file);
  maintain(m.mnuMtnCompact, 1226);
  EXPECT_NE(inodeOf(file), before);  // the compacted copy took the file's place

  linkDialogLeftByExit();
  user::chooseMenu(m.mnudbClose);
  EXPECT_FALSE(gblnDatabaseOpen);
  EXPECT_NO_THROW(jet::DBEngine::HoldForMaintenance(file));
  user::whenModal<fmDirec>([&](fmDirec& d) {
    user::activate(d);
    user::click(d.cmdOK);
  });
  user::chooseMenu(m.mnudbOpen);
  ASSERT_TRUE(gblnDatabaseOpen);
  linkDialogLeftByExit();
  maintain(m.mnuMtnRepair, 1398);
}

// Fault: Compact chosen from the menu while another program had a change
// pending under the database's write lock put a copy without that change in
// the file's place and said it was compacted; the other program's commit
// was lost. Compact now says the database is locked, keeps the file and
// opens it again, and the other program's commit lands in it.
TEST_F(AppFlow, CompactFromTheMenuLeavesAFileAnotherProgramIsWriting) {
  ASSERT_TRUE(startProgram());
  fmMain& m = vb::form<fmMain>();
  const std::string file = data + "Recipes.cmc";
  const std::string change =
      "BEGIN IMMEDIATE; UPDATE Recipe SET PortionValue = 77 WHERE Code = " + std::to_string(glngCurrentRecipeCode);
  testing_support::ChildProcess other([&](const std::function<void()>& pause) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK || sqlite3_exec(db, change.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
      return 90;
    pause();
    return sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK ? 0 : 91;
  });
  ASSERT_TRUE(other.waitPaused());
  const ino_t before = inodeOf(file);
  fakes.msgbox.expect(vb::vbExclamation, jet::errorText(jet::err::Locked)).containing();  // and no other box
  user::chooseMenu(m.mnuMtnCompact);
  EXPECT_TRUE(fakes.msgbox.done());
  EXPECT_EQ(inodeOf(file), before);
  EXPECT_FALSE(std::filesystem::exists(file + "_New.cmc"));
  EXPECT_TRUE(gblnDatabaseOpen);
  EXPECT_TRUE(vb::form<fmRecipe2>().Visible());
  EXPECT_EQ(other.exitCode(), 0);
  EXPECT_EQ(vb::CLng(scalar("SELECT PortionValue FROM Recipe WHERE Code = " + std::to_string(glngCurrentRecipeCode))), 77);
}

#endif

using CountingHooks = testing_support::CountingWindowHooks;

TEST_F(AppFlow, ExitClosesTheDatabaseOnceAndUnloadsEveryWindow) {
  ASSERT_TRUE(startProgram());
  fmMain& m = vb::form<fmMain>();
  m.mnuSearch.click();
  ASSERT_TRUE(vb::isLoaded<fmSearch>());
  CountingHooks counting(windowHooks());
  setWindowHooks(&counting);
  m.mnuExitProgram.click();
  EXPECT_TRUE(vb::ended());
  EXPECT_EQ(counting.closes, 1);
  EXPECT_FALSE(gblnDatabaseOpen);
  EXPECT_FALSE(gblnRecipeWindowOpen);
  EXPECT_FALSE(gdbRecipes.isOpen());
  std::vector<std::string> left;
  for (vb::Form* f : vb::loadedForms()) left.push_back(f->Name());
  EXPECT_TRUE(left.empty()) << ::testing::PrintToString(left);
}

#else

TEST_F(AppFlow, StartUpShowsTheStarterRecipesInsideTheMainWindow) {
  GTEST_SKIP() << "the recipe browser is not linked into the program yet";
}

#endif

}  // namespace
