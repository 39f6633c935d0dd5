// Closing windows as a user does: a value typed into a box and on show when
// its window closes is kept, whichever way the window closes; Return presses
// a dialog's default button.

#include <sqlite3.h>

#include <QApplication>
#include <QTest>

#include <filesystem>
#include <functional>

#include "app_env.h"
#include "data/globals.h"
#include "data/texts.h"
#include "platform/vb/convert.h"
#include "shell/fmMain.h"
#include "user_input.h"
#if defined(COOKVAULT_APP_HAS_BROWSER) && defined(COOKVAULT_APP_HAS_EXCHANGE) && defined(COOKVAULT_APP_HAS_LISTS)
#define COOKVAULT_CLOSING_WINDOWS
#include "browser/fmRecipe2.h"
#include "exchange/exchange_state.h"
#include "exchange/fmImport.h"
#endif

namespace {

#ifdef COOKVAULT_CLOSING_WINDOWS

using user::activate;

// A number read from the database file itself, after the program let it go.
double fileNumber(const std::string& file, const std::string& sql) {
  sqlite3* db = nullptr;
  sqlite3_stmt* st = nullptr;
  double value = -1;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
    value = sqlite3_column_double(st, 0);
  sqlite3_finalize(st);
  sqlite3_close(db);
  return value;
}

class Closing : public AppFlow {
 protected:
  void SetUp() override {
    AppFlow::SetUp();
    ASSERT_TRUE(startProgram());
    recipe = glngCurrentRecipeCode;
  }
  double storedServings() {
    return fileNumber(data + "Recipes.cmc", "SELECT PortionValue FROM Recipe WHERE Code = " + std::to_string(recipe));
  }
  long recipe = 0;
};

// ---- The value on show -------------------------------------------------------------

enum class Close { ExitMenu, MainCloseBox, CloseDatabaseMenu };

const char* nameOf(Close c) {
  switch (c) {
    case Close::ExitMenu: return "DatabaseExit";
    case Close::MainCloseBox: return "MainCloseBox";
    case Close::CloseDatabaseMenu: return "DatabaseClose";
  }
  return "?";
}

class ClosingTheRecipeWindow : public Closing, public ::testing::WithParamInterface<Close> {};

// "5" typed into the recipe window's servings, then the window closed with
// the main window: 5 is stored, not the 4 it showed before.
TEST_P(ClosingTheRecipeWindow, KeepsTheServingsTypedIntoIt) {
  gdbRecipes.Execute("UPDATE Recipe SET PortionValue = 4 WHERE Code = " + std::to_string(recipe));
  fmMain& m = vb::form<fmMain>();
  fmRecipe2& r = vb::form<fmRecipe2>();
  r.subShowIngredients(recipe);
  activate(m);
  user::click(r.txPortionV);
  user::keys("{Ctrl+A}5");
  switch (GetParam()) {
    case Close::ExitMenu: user::chooseMenu(m.mnuExitProgram); break;
    case Close::MainCloseBox: user::windowOf(m)->close(); break;
    case Close::CloseDatabaseMenu: user::chooseMenu(m.mnudbClose); break;
  }
  user::settle();
  EXPECT_FALSE(vb::isLoaded<fmRecipe2>());
  EXPECT_FALSE(gdbRecipes.isOpen());
  EXPECT_EQ(storedServings(), 5);
}

INSTANTIATE_TEST_SUITE_P(EveryWay, ClosingTheRecipeWindow,
                         ::testing::Values(Close::ExitMenu, Close::MainCloseBox, Close::CloseDatabaseMenu),
                         [](const auto& info) { return std::string(nameOf(info.param)); });

// ---- Return ------------------------------------------------------------------------

const char* const LemonSoda =
    "Lemon soda\r\nDrinks\r\n2\r\nglass\r\n\r\n1\r\n\r\n1\r\ncup\r\nlemon juice\r\n-\r\nStir.\r\n";

// The import summary opens before its OK button shows, so no control holds
// the keyboard; Return still presses OK, which resets the count.
TEST_F(Closing, TheImportSummaryTakesReturn) {
  temp.write("program/Inbox/soda.txr", LemonSoda);
  fakes.clock.advance(10'000);
  ASSERT_TRUE(vb::isLoaded<fmImport>());
  fmImport& f = vb::form<fmImport>();
  ASSERT_TRUE(f.cmdOK.Visible());
  EXPECT_EQ(glngImportCount, 1);
  activate(f);
  user::key(Qt::Key_Return);
  EXPECT_FALSE(vb::isLoaded<fmImport>());
  EXPECT_EQ(glngImportCount, 0);
}

// Every dialog with a default button, Return pressed as it opens: the
// default button ends it (the script fails when the dialog stays open).
struct Opening {
  const char* dialog;
  std::function<void()> open;
};

TEST_F(Closing, EveryDialogWithADefaultButtonTakesReturnAsItOpens) {
  fmMain& m = vb::form<fmMain>();
  gdbRecipes.Execute("DELETE FROM Shop");
  const std::vector<Opening> dialogs = {
      {"fmAbout", [&] { m.mnuHelpAbout.click(); }},
      {"fmDirec", [&] { m.mnudbOpen.click(); }},
      {"fmCat", [&] { m.mnuCategoryList.click(); }},
      {"fmUnit", [&] { m.mnuUnitList.click(); }},
      {"fmProcess",
       [&] {
         fakes.msgbox.expect(std::nullopt, text(1142)).answer(vb::vbNo);
         m.mnuDelRecipe.click();
       }},
      {"fmLang",
       [&] {
         gblnLanguageAsk = true;
         fakes.modal.expectNamed("fmEditRecipe", [](vb::Form& e) { e.control<vb::CommandButton>("cmdSaveExit").click(); });
         m.mnuAddRecipe.click();
         gblnLanguageAsk = false;
       }},
  };
  for (const Opening& d : dialogs) {
    SCOPED_TRACE(d.dialog);
    fakes.modal.expectNamed(d.dialog, [](vb::Form& f) {
      activate(f);
      user::key(Qt::Key_Return);
    });
    d.open();
    EXPECT_TRUE(fakes.modal.done());
    EXPECT_TRUE(fakes.msgbox.done());
  }
}

#endif

}  // namespace
