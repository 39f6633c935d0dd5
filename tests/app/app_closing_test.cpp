// Closing windows as a user does: a value typed into a box and on show when
// its window closes is kept, whichever way the window closes; Return presses
// a dialog's default button.

#include <QApplication>
#include <QTest>

#include <filesystem>
#include <functional>

#include "app_env.h"
#include "data/globals.h"
#include "data/texts.h"
#include "platform/vb/convert.h"
#include "platform/settings/registry.h"
#include "shell/fmMain.h"
#include "support/write_fault.h"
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

enum class Close { ExitMenu, MainCloseBox, CloseDatabaseMenu, CompactMenu, RepairMenu };

const char* nameOf(Close c) {
  switch (c) {
    case Close::ExitMenu: return "DatabaseExit";
    case Close::MainCloseBox: return "MainCloseBox";
    case Close::CloseDatabaseMenu: return "DatabaseClose";
    case Close::CompactMenu: return "Compact";
    case Close::RepairMenu: return "Repair";
  }
  return "?";
}

class ClosingTheRecipeWindow : public Closing, public ::testing::WithParamInterface<Close> {
 protected:
  // "5" typed into the recipe window's servings, which showed 4.
  fmRecipe2& typeFiveServings() {
    gdbRecipes.Execute("UPDATE Recipe SET PortionValue = 4 WHERE Code = " + std::to_string(recipe));
    fmRecipe2& r = vb::form<fmRecipe2>();
    r.subShowIngredients(recipe);
    activate(vb::form<fmMain>());
    user::click(r.txPortionV);
    user::keys("{Ctrl+A}5");
    return r;
  }
  void closeAsParam() {
    fmMain& m = vb::form<fmMain>();
    switch (GetParam()) {
      case Close::ExitMenu: user::chooseMenu(m.mnuExitProgram); break;
      case Close::MainCloseBox: user::windowOf(m)->close(); break;
      case Close::CloseDatabaseMenu: user::chooseMenu(m.mnudbClose); break;
      case Close::CompactMenu: user::chooseMenu(m.mnuMtnCompact); break;
      case Close::RepairMenu: user::chooseMenu(m.mnuMtnRepair); break;
    }
    user::settle();
  }
};

std::string nameOfParam(const ::testing::TestParamInfo<Close>& info) { return nameOf(info.param); }

// The window closed with the main window: 5 is stored, not the 4 it showed.
TEST_P(ClosingTheRecipeWindow, KeepsTheServingsTypedIntoIt) {
  typeFiveServings();
  closeAsParam();
  EXPECT_FALSE(vb::isLoaded<fmRecipe2>());
  EXPECT_FALSE(gdbRecipes.isOpen());
  EXPECT_EQ(storedServings(), 5);
}

INSTANTIATE_TEST_SUITE_P(EveryWay, ClosingTheRecipeWindow,
                         ::testing::Values(Close::ExitMenu, Close::MainCloseBox, Close::CloseDatabaseMenu),
                         nameOfParam);

// ---- A write the database refuses ----------------------------------------------------

class ClosingOnARefusedWrite : public ClosingTheRecipeWindow {};

// The disk fails the write that closing runs. The user is told why; the
// program still ends on Exit, while the other commands ask whether to close
// without the value, and No stops them with the database and the recipe
// window open. The next close stores what is typed then.
TEST_P(ClosingOnARefusedWrite, TellsWhyAndEndsOrKeepsTheDatabaseOpen) {
  fmRecipe2& r = typeFiveServings();
  fmMain& m = vb::form<fmMain>();
  testing_support::failWriting(gdbRecipes, "UPDATE", "Recipe", testing_support::WriteFault::DiskError);
  const bool ends = GetParam() == Close::ExitMenu || GetParam() == Close::MainCloseBox;
  if (ends) fakes.msgbox.expect(vb::vbExclamation, text(9701)).containing();
  else fakes.msgbox.expect(vb::vbYesNo + vb::vbExclamation + vb::vbDefaultButton2, text(9702)).containing().answer(vb::vbNo);
  closeAsParam();
  EXPECT_TRUE(fakes.msgbox.done());
  if (ends) {
    EXPECT_FALSE(vb::isLoaded<fmMain>());
    EXPECT_FALSE(gdbRecipes.isOpen());
    EXPECT_EQ(storedServings(), 4);
    return;
  }
  ASSERT_TRUE(vb::isLoaded<fmRecipe2>());
  EXPECT_TRUE(gdbRecipes.isOpen());
  EXPECT_TRUE(m.mnuRecipe.Enabled());
  EXPECT_EQ(r.txPortionV.Text(), "5");
  testing_support::clearWriteFault(gdbRecipes);
  user::click(r.txPortionV);
  user::keys("{Ctrl+A}6");
  user::chooseMenu(m.mnuExitProgram);
  user::settle();
  EXPECT_FALSE(vb::isLoaded<fmMain>());
  EXPECT_EQ(storedServings(), 6);
}

INSTANTIATE_TEST_SUITE_P(EveryWay, ClosingOnARefusedWrite,
                         ::testing::Values(Close::ExitMenu, Close::MainCloseBox, Close::CloseDatabaseMenu,
                                           Close::CompactMenu, Close::RepairMenu),
                         nameOfParam);

class AnsweringYes : public ClosingTheRecipeWindow {};

// Answered Yes, the database closes with the recipe window, without the
// value: the stored servings stay.
TEST_P(AnsweringYes, TheRecipeWindowClosesWithoutTheValue) {
  typeFiveServings();
  testing_support::failWriting(gdbRecipes, "UPDATE", "Recipe", testing_support::WriteFault::DiskError);
  fakes.msgbox.expect(vb::vbYesNo + vb::vbExclamation + vb::vbDefaultButton2, text(9702)).containing().answer(vb::vbYes);
  closeAsParam();
  EXPECT_TRUE(fakes.msgbox.done());
  EXPECT_FALSE(vb::isLoaded<fmRecipe2>());
  EXPECT_FALSE(gdbRecipes.isOpen());
  EXPECT_EQ(storedServings(), 4);
}

INSTANTIATE_TEST_SUITE_P(CloseDatabase, AnsweringYes, ::testing::Values(Close::CloseDatabaseMenu), nameOfParam);

// ---- Cancel --------------------------------------------------------------------------

// A margin out of range typed into Options, then the window given up: no
// margin message, nothing stored, and the window closes.
TEST_F(Closing, CancelEscapeAndTheCloseBoxDiscardWithoutChecking) {
  enum class Way { Escape, CancelClick, CloseBox };
  for (Way way : {Way::Escape, Way::CancelClick, Way::CloseBox}) {
    SCOPED_TRACE(static_cast<int>(way));
    ASSERT_TRUE(settings::writeSetting("Print\\Margin", "Top", "10"));
    gintMarginTop = 10;
    fakes.modal.expectNamed("fmOption", [&](vb::Form& f) {
      activate(f);
      user::clickTab(f.control<vb::TabStrip>("tbsOptions"), 3);
      user::click(f.control<vb::TextBox>("txMargin", 0));
      user::keys("{Ctrl+A}999");
      auto& cancel = f.control<vb::CommandButton>("cmdCancel");
      switch (way) {
        case Way::Escape: user::key(Qt::Key_Escape); break;
        case Way::CancelClick: user::click(cancel); break;
        case Way::CloseBox: user::windowOf(f)->close(); break;
      }
    });
    vb::form<fmMain>().mnuOptions.click();
    EXPECT_TRUE(fakes.modal.done());
    EXPECT_TRUE(fakes.msgbox.done());
    EXPECT_EQ(settings::readSetting("Print\\Margin", "Top"), "10");
  }
}

// ---- Return ------------------------------------------------------------------------

const char* const LemonSoda =
    "Lemon soda\r\nDrinks\r\n2\r\nglass\r\n\r\n1\r\n\r\n1\r\ncup\r\nlemon juice\r\n-\r\nStir.\r\n";

// The import summary opens before its OK button shows, so no control holds
// the keyboard; Return still presses OK, which resets the count.
TEST_F(Closing, TheImportSummaryTakesReturn) {
  // The count a fresh program starts with; an earlier test in this process
  // may have left its own.
  glngImportCount = 0;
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
