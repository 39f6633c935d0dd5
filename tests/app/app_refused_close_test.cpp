// Closing a window while the database keeps refusing its writes (a failing
// disk standing in for a full one, a lock that stays): every way out of the
// window asks whether to close without the value, No (the default) keeping
// the window open on it and Yes closing with the database unchanged; once
// the refusal has passed, the next close stores the value. The main
// window's close box changes nothing while a modal window is open over it;
// the editor's ingredient summary follows every way the editor unloads.

#include <QTest>

#include <functional>
#include <string>

#include "app_env.h"
#include "data/globals.h"
#include "platform/vb/convert.h"
#include "shell/fmMain.h"
#include "support/write_fault.h"
#include "user_input.h"
#if defined(COOKVAULT_APP_HAS_BROWSER) && defined(COOKVAULT_APP_HAS_EDITOR) && defined(COOKVAULT_APP_HAS_LISTS)
#define COOKVAULT_REFUSED_CLOSE
#include "browser/fmRecipe2.h"
#include "browser/fmSearch.h"
#include "editor/fmEditRecipe.h"
#include "editor_flow.h"
#include "lists/fmShop.h"
#include "shop_flow.h"
#endif

namespace {

#ifdef COOKVAULT_REFUSED_CLOSE

using testing_support::WriteFault;

constexpr int Question = vb::vbYesNo + vb::vbExclamation + vb::vbDefaultButton2;

class RefusedClose : public LentilSoupFlow {
 protected:
  void SetUp() override {
    LentilSoupFlow::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    gdbRecipes.Execute("UPDATE Recipe SET PortionValue = 4 WHERE Code = " + std::to_string(recipe));
    firstLine = vb::CLng(scalar("SELECT Min(Position) FROM Details WHERE CodeRecipe = " + std::to_string(recipe)));
    gdbRecipes.Execute("UPDATE Details SET Qty = 0.5" + line());
    vb::form<fmRecipe2>().subShowIngredients(recipe);
  }
  std::string line() const {
    return " WHERE CodeRecipe = " + std::to_string(recipe) + " AND Position = " + std::to_string(firstLine);
  }
  double servings() const { return vb::CDbl(scalar("SELECT PortionValue FROM Recipe WHERE Code = " + std::to_string(recipe))); }
  double lineQty() const { return vb::CDbl(scalar("SELECT Qty FROM Details" + line())); }
  // The question a refused close asks (Done's: 9704), answered.
  void expectQuestion(int answer, long question = 9702) {
    fakes.msgbox.expect(Question, text(question)).containing().answer(answer);
  }
  // Runs `act` in the editor, opened by the recipe window's toolbar.
  void inEditor(const std::function<void(fmEditRecipe&)>& act) { ::inEditor(0, act); }
  // One shopping list with one item (3 avocados); `act` runs in its editor.
  void inShoppingList(const std::function<void(fmShop&)>& act) { openShoppingList({"'avocado', 3, 'pc', 2, 6"}, act); }
  double shopQty() const { return vb::CDbl(scalar("SELECT Qty FROM Shopping")); }

  long firstLine = 0;
  user::RealModalWindows modals;
};

// ---- The recipe editor ---------------------------------------------------------------

enum class EditorWay { CloseBox, Exit, SaveAndExit };
enum class Typed { Servings, LineQty };

struct EditorCase {
  EditorWay way;
  Typed typed;
};

std::string nameOf(const ::testing::TestParamInfo<EditorCase>& info) {
  const char* way[] = {"CloseBox", "Exit", "SaveAndExit"};
  const char* typed[] = {"Servings", "LineQty"};
  return std::string(way[static_cast<int>(info.param.way)]) + typed[static_cast<int>(info.param.typed)];
}

class LeavingTheEditor : public RefusedClose, public ::testing::WithParamInterface<EditorCase> {
 protected:
  // 6 typed into the servings box (4 stored), or 5 into the first line's
  // quantity, its row left pending.
  void type(fmEditRecipe& e) {
    if (GetParam().typed == Typed::Servings) {
      user::click(e.txServe);
      user::keys("{Ctrl+A}6");
      testing_support::failWriting(gdbRecipes, "UPDATE", "Recipe", WriteFault::DiskError);
    } else {
      user::clickTab(e.tabDetails, 2);
      user::clickCell(e.ssItem, 0, 2);
      user::type("5");
      testing_support::failWriting(gdbRecipes, "UPDATE", "Details", WriteFault::DiskError);
    }
  }
  void leave(fmEditRecipe& e) {
    switch (GetParam().way) {
      case EditorWay::CloseBox: user::windowOf(e)->close(); break;
      case EditorWay::Exit: user::click(e.cmdSaveExit); break;
      case EditorWay::SaveAndExit: user::click(e.cmdCancel); break;
    }
    user::settle();
  }
  bool unchanged() const { return servings() == 4 && lineQty() == 0.5; }
};

TEST_P(LeavingTheEditor, NoStaysOnTheValueAndYesClosesWithoutIt) {
  inEditor([&](fmEditRecipe& e) {
    type(e);
    expectQuestion(vb::vbNo);
    leave(e);
    EXPECT_TRUE(fakes.msgbox.done());
    ASSERT_TRUE(e.loaded());
    // The typed value stays on show, the line still to be written.
    if (GetParam().typed == Typed::Servings) {
      EXPECT_EQ(e.txServe.Text(), "6");
    } else {
      EXPECT_EQ(e.ssItem.cellDisplay(0, 2), "5");
      EXPECT_TRUE(e.ssItem.rowChanged());
    }
    EXPECT_TRUE(unchanged());
    expectQuestion(vb::vbYes);
    leave(e);
    EXPECT_TRUE(fakes.msgbox.done());
    EXPECT_FALSE(e.loaded());
  });
  testing_support::clearWriteFault(gdbRecipes);
  EXPECT_TRUE(unchanged());
}

TEST_P(LeavingTheEditor, OnceTheRefusalHasPassedTheNextCloseStoresTheValue) {
  inEditor([&](fmEditRecipe& e) {
    type(e);
    expectQuestion(vb::vbNo);
    leave(e);
    ASSERT_TRUE(e.loaded());
    testing_support::clearWriteFault(gdbRecipes);
    leave(e);
    EXPECT_TRUE(fakes.msgbox.done());
    EXPECT_FALSE(e.loaded());
  });
  if (GetParam().typed == Typed::Servings) {
    EXPECT_EQ(servings(), 6);
  } else {
    EXPECT_NEAR(lineQty() * servings(), 5, 1e-9);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryWay, LeavingTheEditor,
                         ::testing::Values(EditorCase{EditorWay::CloseBox, Typed::Servings},
                                           EditorCase{EditorWay::Exit, Typed::Servings},
                                           EditorCase{EditorWay::SaveAndExit, Typed::Servings},
                                           EditorCase{EditorWay::CloseBox, Typed::LineQty},
                                           EditorCase{EditorWay::Exit, Typed::LineQty},
                                           EditorCase{EditorWay::SaveAndExit, Typed::LineQty}),
                         nameOf);

// ---- The shopping list editor ----------------------------------------------------------

enum class ShopWay { OK, CloseBox, Done };

std::string shopWayName(const ::testing::TestParamInfo<ShopWay>& info) {
  const char* names[] = {"OK", "CloseBox", "Done"};
  return names[static_cast<int>(info.param)];
}

class LeavingTheShoppingList : public RefusedClose, public ::testing::WithParamInterface<ShopWay> {
 protected:
  // 7 typed over the 3 avocados, the row left pending, its write refused.
  void type(fmShop& f) {
    user::click(f.cmdModify);
    user::clickCell(f.ssShop, 0, 2);
    user::type("7");
    testing_support::failWriting(gdbRecipes, "UPDATE", "Shopping", WriteFault::DiskError);
  }
  void leave(fmShop& f) {
    switch (GetParam()) {
      case ShopWay::OK: user::click(f.cmdOK); break;
      case ShopWay::CloseBox: user::windowOf(f)->close(); break;
      case ShopWay::Done: user::click(f.cmdModify); break;
    }
    user::settle();
  }
  // Done ends the edit, the others the window; the question says which.
  bool left(fmShop& f) const { return GetParam() == ShopWay::Done ? !f.editMode() : !f.loaded(); }
  long question() const { return GetParam() == ShopWay::Done ? 9704 : 9702; }
};

TEST_P(LeavingTheShoppingList, NoStaysOnTheValueAndYesGoesOnWithoutIt) {
  inShoppingList([&](fmShop& f) {
    type(f);
    expectQuestion(vb::vbNo, question());
    leave(f);
    EXPECT_TRUE(fakes.msgbox.done());
    ASSERT_TRUE(f.loaded());
    EXPECT_TRUE(f.editMode());
    EXPECT_EQ(shopQty(), 3);
    expectQuestion(vb::vbYes, question());
    leave(f);
    EXPECT_TRUE(fakes.msgbox.done());
    EXPECT_TRUE(left(f));
    if (f.loaded()) {
      EXPECT_EQ(f.ssShop.cellDisplay(0, 2), "3.00");
    }
    testing_support::clearWriteFault(gdbRecipes);
  });
  EXPECT_EQ(shopQty(), 3);
}

TEST_P(LeavingTheShoppingList, OnceTheRefusalHasPassedTheNextCloseStoresTheValue) {
  inShoppingList([&](fmShop& f) {
    type(f);
    expectQuestion(vb::vbNo, question());
    leave(f);
    ASSERT_TRUE(f.loaded());
    testing_support::clearWriteFault(gdbRecipes);
    leave(f);
    EXPECT_TRUE(fakes.msgbox.done());
    EXPECT_TRUE(left(f));
  });
  EXPECT_EQ(shopQty(), 7);
}

// Escape gives the cell being typed its text back, then gives up the row:
// nothing is written, so nothing is asked, and OK closes.
TEST_F(RefusedClose, EscapeGivesUpTheShoppingRowWithoutWriting) {
  inShoppingList([&](fmShop& f) {
    user::click(f.cmdModify);
    user::clickCell(f.ssShop, 0, 2);
    user::keys("7{Tab}kg");
    testing_support::failWriting(gdbRecipes, "UPDATE", "Shopping", WriteFault::DiskError);
    user::key(Qt::Key_Escape);
    EXPECT_TRUE(f.editMode());
    user::key(Qt::Key_Escape);
    EXPECT_FALSE(f.editMode());
    EXPECT_EQ(f.ssShop.cellDisplay(0, 2), "3.00");
    EXPECT_EQ(f.ssShop.cellDisplay(0, 3), "pc");
    user::click(f.cmdOK);
    EXPECT_FALSE(f.loaded());
    testing_support::clearWriteFault(gdbRecipes);
  });
  EXPECT_TRUE(fakes.msgbox.done());
  EXPECT_EQ(rowsOf("SELECT Qty, Unit FROM Shopping"), std::vector<std::string>{"3|pc"});
}

INSTANTIATE_TEST_SUITE_P(EveryWay, LeavingTheShoppingList,
                         ::testing::Values(ShopWay::OK, ShopWay::CloseBox, ShopWay::Done), shopWayName);

// ---- The search window ------------------------------------------------------------------

// The search window goes with the database: an unwanted ingredient typed
// into it that the database refuses is dropped, and the message says that
// the window closes without it.
TEST_F(RefusedClose, TheSearchWindowClosesWithTheDatabaseAndSaysSo) {
  gdbRecipes.Execute("DELETE FROM UNWANTED");
  user::clickToolbarButton(vb::form<fmRecipe2>().tlbarDetails, "Search");
  ASSERT_TRUE(vb::isLoaded<fmSearch>());
  fmSearch& s = vb::form<fmSearch>();
  user::activate(s);
  user::clickTab(s.tbsSearch, 4);
  user::click(s.ChkUnwanted);
  user::clickCell(s.ssUnwanted, s.ssUnwanted.Rows(), 0);
  user::type("garlic");
  testing_support::failAddingTo(gdbRecipes, "UNWANTED", WriteFault::DiskError);
  fakes.msgbox.expect(vb::vbExclamation, text(9703)).containing();
  user::activate(vb::form<fmMain>());
  user::chooseMenu(vb::form<fmMain>().mnudbClose);
  user::settle();
  EXPECT_TRUE(fakes.msgbox.done());
  EXPECT_FALSE(vb::isLoaded<fmSearch>());
  EXPECT_FALSE(gdbRecipes.isOpen());
  EXPECT_EQ(fileNumber(data + "Recipes.cmc", "SELECT Count(*) FROM UNWANTED"), 0);
}

// ---- The main window under a modal one -----------------------------------------------

class MainCloseOverAModalWindow : public RefusedClose, public ::testing::WithParamInterface<bool> {};

// The main window's close box with the shopping list editor, or the recipe
// editor, open over it and a value typed there: nothing changes and nothing
// is lost, as the window system sends no close request past a modal window.
// The modal window's own close box stores the value; the main window's then
// ends the program.
TEST_P(MainCloseOverAModalWindow, ChangesNothingUntilTheModalWindowIsClosed) {
  const bool shop = GetParam();
  auto closeMainOver = [&](vb::Form& modal, const std::function<bool()> showsTyped) {
    user::windowOf(vb::form<fmMain>())->close();
    user::settle();
    EXPECT_TRUE(modal.loaded());
    EXPECT_TRUE(vb::isLoaded<fmMain>());
    EXPECT_TRUE(gdbRecipes.isOpen());
    EXPECT_TRUE(showsTyped());
    EXPECT_EQ(shop ? shopQty() : servings(), shop ? 3 : 4);
    user::windowOf(modal)->close();
    user::settle();
    EXPECT_FALSE(modal.loaded());
  };
  if (shop) {
    inShoppingList([&](fmShop& f) {
      user::click(f.cmdModify);
      user::clickCell(f.ssShop, 0, 2);
      user::type("7");
      closeMainOver(f, [&] { return f.editMode() && f.ssShop.rowChanged(); });
    });
  } else {
    inEditor([&](fmEditRecipe& e) {
      user::click(e.txServe);
      user::keys("{Ctrl+A}6");
      closeMainOver(e, [&] { return e.txServe.Text() == "6"; });
    });
  }
  EXPECT_TRUE(fakes.msgbox.done());
  ASSERT_TRUE(vb::isLoaded<fmMain>());
  EXPECT_EQ(shop ? shopQty() : servings(), shop ? 7 : 6);
  user::windowOf(vb::form<fmMain>())->close();
  user::settle();
  EXPECT_FALSE(vb::isLoaded<fmMain>());
  EXPECT_FALSE(gdbRecipes.isOpen());
}

INSTANTIATE_TEST_SUITE_P(ShoppingListOrEditor, MainCloseOverAModalWindow, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "ShoppingList" : "Editor"); });

// ---- The ingredient summary -------------------------------------------------------------

enum class Unloading { CloseBox, Exit, SaveAndExit, Unload, WithOwner };

// The search reads the recipe's ingredient summary: a line added in the
// editor is in it however the editor unloads, by its buttons and close box
// or by an Unload from elsewhere (what holds it closing).
TEST_F(RefusedClose, TheIngredientSummaryFollowsEveryWayTheEditorUnloads) {
  const char* names[] = {"closebox", "exit", "saveandexit", "unload", "withowner"};
  for (Unloading way : {Unloading::CloseBox, Unloading::Exit, Unloading::SaveAndExit, Unloading::Unload,
                        Unloading::WithOwner}) {
    const std::string name = std::string("saffron") + names[static_cast<int>(way)];
    SCOPED_TRACE(name);
    inEditor([&](fmEditRecipe& e) {
      user::clickTab(e.tabDetails, 2);
      user::clickCell(e.ssItem, e.ssItem.Rows(), 4);
      user::keys(name + "{Up}");  // the new line written
      switch (way) {
        case Unloading::CloseBox: user::windowOf(e)->close(); break;
        case Unloading::Exit: user::click(e.cmdSaveExit); break;
        case Unloading::SaveAndExit: user::click(e.cmdCancel); break;
        case Unloading::Unload: e.Unload(); break;
        case Unloading::WithOwner: e.unloadWithOwner(); break;
      }
      user::settle();
      EXPECT_FALSE(e.loaded());
    });
    EXPECT_EQ(vb::CLng(scalar("SELECT Count(*) FROM Details WHERE Name = '" + name + "'")), 1);
    EXPECT_NE(vb::CStr(scalar("SELECT Ingredients FROM Recipe WHERE Code = " + std::to_string(recipe))).find(name),
              std::string::npos);
  }
}

#endif

}  // namespace
