// Recipes stay within the user's reach and the database stays as private as
// it was: a recipe received from a collection whose chef is unknown here, one
// whose chef is gone before a repair, a default chef typed into the options,
// and a compacted database file.

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "app_env.h"
#include "data/globals.h"
#include "platform/settings/registry.h"
#include "platform/vb/convert.h"
#include "shell/fmMain.h"
#include "support/write_fault.h"
#include "user_input.h"
#if defined(COOKVAULT_APP_HAS_BROWSER) && defined(COOKVAULT_APP_HAS_EXCHANGE) && defined(COOKVAULT_APP_HAS_EDITOR)
#define COOKVAULT_REACH_WINDOWS
#include "browser/fmRecipe2.h"
#include "browser/fmSearch.h"
#include "editor/fmEditRecipe.h"
#include "exchange/recipe_export.h"
#endif

namespace {

namespace fs = std::filesystem;
using Rows = std::vector<std::string>;

#ifdef COOKVAULT_REACH_WINDOWS

class Reach : public LentilSoupFlow {
 protected:
  fmRecipe2& recipes() { return vb::form<fmRecipe2>(); }
  std::string where() const { return " WHERE Code = " + std::to_string(recipe); }

  // Rows of the recipe list that bear `name`.
  long listed(const std::string& name) {
    long n = 0;
    for (long row = 0; row < recipes().ssList.Rows(); ++row) n += recipes().ssList.cellDisplay(row, 1) == name;
    return n;
  }
  // A search by `name` in the search window, then New Search: the rows of
  // the list bearing the name after each, and the rows New Search lists.
  struct Reached {
    long found, listedAgain, all;
  };
  Reached searchedThenAllListed(const std::string& name) {
    user::clickToolbarButton(recipes().tlbarDetails, "Search");
    EXPECT_TRUE(vb::isLoaded<fmSearch>());
    fmSearch& s = vb::form<fmSearch>();
    user::activate(s);
    user::clickTab(s.tbsSearch, 1);
    user::click(s.txRecName);
    user::keys("{Ctrl+A}");
    user::type(name);
    user::click(s.cmdSearch);
    Reached r{listed(name), 0, 0};
    user::click(s.cmdNewSearch);
    r.listedAgain = listed(name);
    r.all = recipes().ssList.Rows();
    user::click(s.cmdExit);
    return r;
  }
  // Found by the search and listed after New Search, as every recipe is.
  void reached(const std::string& name, long copies) {
    SCOPED_TRACE(name);
    const Reached r = searchedThenAllListed(name);
    EXPECT_EQ(r.found, copies);
    EXPECT_EQ(r.listedAgain, copies);
    EXPECT_EQ(r.all, count("Recipe"));
  }
};

// Fault: the sender's chef number was copied as it came; naming no chef
// here, it kept the received recipe out of every search and, after New
// Search, out of the list. A number that names no chef here now gives chef
// 0; one that names a chef keeps it.
TEST_F(Reach, ARecipeWhoseChefIsUnknownHereIsMergedWithChefZeroAndFound) {
  // The sender: Lentil soup by its chef 7, Guacamole by chef 1.
  gdbRecipes.Execute("INSERT INTO Source (SourceNum, Source, Selected) VALUES (7, 'Mira Lund', True)");
  gdbRecipes.Execute("UPDATE Recipe SET SourceNum = 7" + where());
  gdbRecipes.Execute("UPDATE Recipe SET SourceNum = 1 WHERE Name = 'Guacamole'");
  user::clickToolbarButton(recipes().tlbBasket, "AddToBasket");
  chooseRecipe("Guacamole");
  user::clickToolbarButton(recipes().tlbBasket, "AddToBasket");
  RecipeExport sent;
  sent.mstrExportFileName = "sent.cmc";
  sent.CreateExportDB();
  ASSERT_FALSE(sent.mblnExportError);
  // The receiver knows chefs 0 and 1 only.
  gdbRecipes.Execute("UPDATE Recipe SET SourceNum = 0" + where());
  gdbRecipes.Execute("DELETE FROM Source WHERE SourceNum = 7");
  fs::rename(program + "Outbox/sent.cmc", program + "Inbox/sent.cmc");

  fakes.clock.advance(10'000);
  EXPECT_EQ(rowsOf("SELECT Name, SourceNum FROM Recipe WHERE Code > 22 ORDER BY Name"),
            (Rows{"Guacamole|1", "Lentil soup|0"}));
  EXPECT_EQ(rowsOf("SELECT SourceNum FROM Source ORDER BY SourceNum"), (Rows{"0", "1"}));
  reached("Lentil soup", 2);
}

// Fault: a text recipe's language number was stored as written; naming no
// language here, it kept the recipe out of every search.
TEST_F(Reach, AReceivedTextRecipeInALanguageUnknownHereIsFound) {
  temp.write("program/Inbox/soda.txr",
             "Lemon soda\r\nDrinks\r\n2\r\nglass\r\n\r\n9\r\n\r\n1\r\ncup\r\nlemon juice\r\n-\r\nStir.\r\n");
  fakes.clock.advance(10'000);
  EXPECT_EQ(rowsOf("SELECT Recipe.Language, Category.Language FROM Recipe INNER JOIN Category ON "
                   "Recipe.Category = Category.Code WHERE Recipe.Name = 'Lemon soda'"),
            Rows{"1|1"});
  reached("Lemon soda", 1);
}

// A collection that took such a recipe before: Repair gives chef 0 to every
// recipe whose chef row is missing, adding chef 0's row that a purge took.
TEST_F(Reach, RepairGivesChefZeroToARecipeWhoseChefIsGone) {
  gdbRecipes.Execute("UPDATE Recipe SET SourceNum = 7" + where());
  gdbRecipes.Execute("UPDATE Recipe SET SourceNum = Null WHERE Name = 'Guacamole'");
  gdbRecipes.Execute("UPDATE Recipe SET SourceNum = 1 WHERE Name = 'Banana bread'");
  gdbRecipes.Execute("DELETE FROM Source WHERE SourceNum = 0");
  ASSERT_EQ(searchedThenAllListed("Lentil soup").found, 0);

  fakes.msgbox.expect(vb::vbInformation, text(1398));
  user::chooseMenu(vb::form<fmMain>().mnuMtnRepair);
  EXPECT_TRUE(fakes.msgbox.done());
  ASSERT_TRUE(gdbRecipes.isOpen());
  EXPECT_EQ(rowsOf("SELECT SourceNum, Source FROM Source ORDER BY SourceNum"), (Rows{"0|Cookvault", "1|Personal"}));
  EXPECT_EQ(rowsOf("SELECT Name FROM Recipe WHERE SourceNum <> 0"), Rows{"Banana bread"});
  EXPECT_EQ(count("Recipe", "SourceNum = 0"), count("Recipe") - 1);
  reached("Lentil soup", 1);
  reached("Guacamole", 1);
}

// ---- The default chef ----------------------------------------------------------------

class DefaultChef : public Reach {
 protected:
  // Options > User: `name` typed as the default chef, then OK.
  void chefTypedInOptions(const std::string& name) {
    fakes.modal.expectNamed("fmOption", [&](vb::Form& f) {
      user::activate(f);
      user::clickTab(f.control<vb::TabStrip>("tbsOptions"), 2);
      user::click(f.control<vb::DataCombo>("sscmbChef"));
      user::keys("{Ctrl+A}");
      user::type(name);
      user::click(f.control<vb::CommandButton>("cmdOK"));
    });
    user::chooseMenu(vb::form<fmMain>().mnuOptions);
    EXPECT_TRUE(fakes.modal.done());
  }
  // Recipe > New recipe, saved as it opens: its chef.
  long newRecipesChef() {
    fakes.modal.expect<fmEditRecipe>([&](fmEditRecipe& e) { user::click(e.cmdSaveExit); });
    user::chooseMenu(vb::form<fmMain>().mnuAddRecipe);
    EXPECT_TRUE(fakes.modal.done());
    return vb::CLng(scalar("SELECT SourceNum FROM Recipe WHERE Code = " + std::to_string(glngCurrentRecipeCode)));
  }
  long chefNamed(const std::string& name) {
    const vb::Variant code = scalar("SELECT SourceNum FROM Source WHERE Source = '" + name + "'");
    return code.isNull() || code.isEmpty() ? -1 : vb::CLng(code);
  }
};

// Fault: the chef was added only when the options were opened again, so
// every recipe made before that had chef 0.
TEST_F(DefaultChef, ANewNameIsAChefFromOKOn) {
  chefTypedInOptions("Nora Quist");
  const long chef = chefNamed("Nora Quist");
  EXPECT_GT(chef, 1);
  EXPECT_EQ(newRecipesChef(), chef);
}

// The database refuses the chef: the user is told as for every refused
// write, the setting is kept, and the next opening of the options adds it.
TEST_F(DefaultChef, ARefusedChefIsToldAndAddedByTheNextOpening) {
  testing_support::failAddingTo(gdbRecipes, "Source", testing_support::WriteFault::DiskError);
  fakes.msgbox.expect(vb::vbExclamation, text(9715)).containing();
  chefTypedInOptions("Nora Quist");
  EXPECT_TRUE(fakes.msgbox.done());
  EXPECT_EQ(settings::readSetting("User", "Chef"), "Nora Quist");
  EXPECT_EQ(chefNamed("Nora Quist"), -1);
  EXPECT_EQ(newRecipesChef(), 0);

  testing_support::clearWriteFault(gdbRecipes);
  fakes.modal.expectNamed("fmOption", [](vb::Form& f) { user::click(f.control<vb::CommandButton>("cmdCancel")); });
  user::chooseMenu(vb::form<fmMain>().mnuOptions);
  EXPECT_TRUE(fakes.modal.done());
  EXPECT_EQ(newRecipesChef(), chefNamed("Nora Quist"));
  EXPECT_GT(chefNamed("Nora Quist"), 1);
}

#endif

// ---- Compact -------------------------------------------------------------------------

// Fault: the compacted copy was made with the default mode and renamed over
// the file, so a private database came back readable by all. The copy takes
// the mode of the file it replaces, and its owner and group where the
// process may set them (root may; a user keeps what is theirs).
TEST_F(AppFlow, CompactKeepsTheDatabasesModeOwnerAndGroup) {
  ASSERT_TRUE(startProgram());
  const std::string file = data + "Recipes.cmc";
  const bool root = ::geteuid() == 0;
  for (const mode_t mode : {0600, 0640, 0444}) {
    SCOPED_TRACE(mode);
    ASSERT_EQ(::chmod(file.c_str(), mode), 0);
    if (root) {
      ASSERT_EQ(::chown(file.c_str(), 4242, 4343), 0);
    }
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    // A file its owner may not write is no file a user can compact.
    const bool refused = !root && (mode & S_IWUSR) == 0;
    if (refused) fakes.msgbox.expect(vb::vbExclamation, text(9001)).containing();
    else fakes.msgbox.expect(vb::vbInformation, text(1226));
    user::chooseMenu(vb::form<fmMain>().mnuMtnCompact);
    EXPECT_TRUE(fakes.msgbox.done());
    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino != before.st_ino, !refused);  // replaced by the copy
    EXPECT_EQ(after.st_mode & 07777, mode);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_TRUE(gdbRecipes.isOpen());
  }
}

}  // namespace
