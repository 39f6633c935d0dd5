// The program worked from the keyboard alone: real key events to the widget
// that has the focus, on the real windows (issue: menus, access keys, Tab,
// the list and the ingredient grid from the keyboard).

#include <QAbstractScrollArea>
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTableView>
#include <QTest>

#include <functional>
#include <vector>

#include "app_env.h"
#include "data/globals.h"
#include "data/settings.h"
#include "platform/jet/dao.h"
#include "platform/vb/convert.h"
#include "shell/fmMain.h"
#include "user_input.h"
#ifdef COOKVAULT_APP_HAS_BROWSER
#include "browser/fmRecipe2.h"
#include "browser/fmSearch.h"
#endif
#ifdef COOKVAULT_APP_HAS_EDITOR
#include "editor/fmEditRecipe.h"
#endif
#ifdef COOKVAULT_APP_HAS_PRINTING
#include "platform/print/testing.h"
#include "printing/fmPreview.h"
#include "support/pdf_text.h"
#include "shell/fmProcess.h"
#endif
#ifdef COOKVAULT_APP_HAS_LISTS
#include "lists/fmEdit.h"
#include "lists/fmShopList.h"
#endif

namespace {

using user::clickCell;
using user::clickTab;
using user::widgetOf;

void press(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) { user::key(k, mods); }
using user::alt;
void tab(bool back = false) { press(back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier); }
void type(const std::string& text) { user::type(text); }
QWidget* openPopup() { return QApplication::activePopupWidget(); }

using user::activate;

#ifdef COOKVAULT_APP_HAS_BROWSER

QMenuBar* menuBarOf(vb::Form& f) { return static_cast<QWidget*>(f.nativeWindow())->findChild<QMenuBar*>(); }
QMenu* openMenu() { return qobject_cast<QMenu*>(openPopup()); }

// Down until the open menu's highlighted item reads `caption`.
bool walkTo(const std::string& caption) {
  for (int i = 0; i < 30; ++i) {
    QMenu* menu = openMenu();
    if (!menu) return false;
    if (QAction* a = menu->activeAction(); a && a->text().remove('&') == QString::fromStdString(caption).remove('&'))
      return true;
    press(Qt::Key_Down);
  }
  return false;
}

std::string activeName(vb::Form& f) {
  vb::Control* c = f.ActiveControl();
  if (!c) return "-";
  return c->Index() >= 0 ? c->Name() + "(" + std::to_string(c->Index()) + ")" : c->Name();
}

// The names Tab (or Shift+Tab) visits from the focused control round to it.
std::string tabRound(vb::Form& f, bool back = false) {
  const vb::Control* start = f.ActiveControl();
  std::string names = activeName(f);
  for (int i = 0; i < 60; ++i) {
    tab(back);
    if (f.ActiveControl() == start) break;
    names += " " + activeName(f);
  }
  return names;
}

std::string reversed(const std::string& round) {
  std::vector<std::string> parts;
  std::string::size_type pos = 0, next;
  while ((next = round.find(' ', pos)) != std::string::npos) parts.push_back(round.substr(pos, next - pos)), pos = next + 1;
  parts.push_back(round.substr(pos));
  std::string out = parts.front();
  for (auto it = parts.rbegin(); it + 1 != parts.rend(); ++it) out += " " + *it;
  return out;
}

QTableView* tableOf(vb::DataGrid& g) { return widgetOf(g)->findChild<QTableView*>(); }

// ---- Menus ---------------------------------------------------------------------

TEST_F(AppFlow, MenusOpenUnderTheirTitlesTakeTheKeysAndCloseWhenTheirCommandRuns) {
  ASSERT_TRUE(startProgram());
  fmMain& m = vb::form<fmMain>();
  fmRecipe2& r = vb::form<fmRecipe2>();
  activate(m);
  clickCell(r.ssList, 0, 1);
  ASSERT_EQ(r.ActiveControl(), &r.ssList);

  // Alt+R with the list focused opens the Recipe menu under its title.
  alt('R');
  QMenu* recipe = openMenu();
  ASSERT_TRUE(recipe);
  EXPECT_EQ(recipe->title().remove('&').toStdString(), text(1076));
  QMenuBar* bar = menuBarOf(m);
  const QPoint under = bar->mapToGlobal(bar->actionGeometry(recipe->menuAction()).bottomLeft());
  EXPECT_LE(std::abs(recipe->pos().x() - under.x()), 2);
  EXPECT_LE(std::abs(recipe->pos().y() - under.y()), 2);
  // Separators are lines only, with no text beside them.
  for (QAction* a : recipe->actions())
    if (a->isSeparator()) {
      EXPECT_TRUE(a->text().isEmpty());
    }

  // Down walks the items, Enter runs one and closes the menu.
  const long first = glngCurrentRecipeCode;
  ASSERT_TRUE(walkTo(text(1302)));  // Next recipe
  press(Qt::Key_Return);
  EXPECT_FALSE(openPopup());
  EXPECT_EQ(r.ssList.Row(), 1);
  EXPECT_NE(glngCurrentRecipeCode, first);

  // Escape closes.
  alt('M');
  ASSERT_TRUE(openMenu());
  press(Qt::Key_Escape);
  EXPECT_FALSE(openPopup());
  press(Qt::Key_Escape);  // the menu bar lets the keyboard go

  // Right opens a submenu.
  alt('W');
  ASSERT_TRUE(walkTo(text(1163)));  // Other products
  press(Qt::Key_Right);
  QMenu* sub = openMenu();
  ASSERT_TRUE(sub);
  EXPECT_EQ(sub->title().toStdString(), text(1163));
  press(Qt::Key_Escape);
  press(Qt::Key_Escape);
  EXPECT_FALSE(openPopup());
  press(Qt::Key_Escape);

  // The underlined letter runs its item; the menu is closed when it runs.
  bool listShown = false;
  fakes.modal.expectNamed("fmUnit", [&](vb::Form& f) {
    listShown = true;
    EXPECT_FALSE(openPopup());
    f.Unload();
  });
  alt('M');
  press(Qt::Key_U);  // &Units...
  EXPECT_TRUE(listShown);
  EXPECT_FALSE(openPopup());

  // Repair run from the keyboard leaves no menu open behind it.
  activate(m);  // back from the list window
  fakes.msgbox.expect(vb::vbInformation, text(1398));
  alt('M');
  ASSERT_TRUE(openMenu());
  press(Qt::Key_R);  // &Repair database
  EXPECT_FALSE(openPopup());
  EXPECT_TRUE(gblnDatabaseOpen);
}

// ---- The recipe list -------------------------------------------------------------

TEST_F(AppFlow, DownInTheRecipeListMovesOneRowAndOnlyTheCurrentRowIsHighlighted) {
  ASSERT_TRUE(startProgram());
  fmMain& m = vb::form<fmMain>();
  fmRecipe2& r = vb::form<fmRecipe2>();
  activate(m);
  clickCell(r.ssList, 0, 1);
  QTableView* t = tableOf(r.ssList);
  for (int row : {1, 2, 3, 2}) {
    SCOPED_TRACE(row);
    press(row == 2 && r.ssList.Row() == 3 ? Qt::Key_Up : Qt::Key_Down);
    EXPECT_EQ(r.ssList.Row(), row);
    EXPECT_EQ(std::to_string(glngCurrentRecipeCode), r.ssList.cellDisplay(row, 0));
    const QModelIndexList selected = t->selectionModel()->selectedRows();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.front().row(), row);
  }
}

// A list that cannot be edited has no cells to walk: Tab leaves it at once and
// the recipe on show stays.
TEST_F(AppFlow, TabLeavesTheReadOnlyListsInOneStep) {
  ASSERT_TRUE(startProgram());
  fmMain& m = vb::form<fmMain>();
  fmRecipe2& r = vb::form<fmRecipe2>();
  activate(m);
  clickCell(r.ssList, 2, 1);
  const long shown = glngCurrentRecipeCode;
  ASSERT_EQ(r.ActiveControl(), &r.ssList);
  tab();
  EXPECT_NE(r.ActiveControl(), &r.ssList);
  EXPECT_EQ(r.ssList.Row(), 2);
  EXPECT_EQ(glngCurrentRecipeCode, shown);
  r.ssIngredients.SetFocus();
  ASSERT_EQ(r.ActiveControl(), &r.ssIngredients);
  tab();
  EXPECT_NE(r.ActiveControl(), &r.ssIngredients);
  EXPECT_EQ(glngCurrentRecipeCode, shown);
}

// The basket toolbar is a tab stop: the recipe chosen in the list goes into
// the basket and out again without the mouse.
TEST_F(AppFlow, ARecipeGoesIntoTheBasketAndOutFromTheKeyboard) {
  ASSERT_TRUE(startProgram());
  fmRecipe2& r = vb::form<fmRecipe2>();
  activate(vb::form<fmMain>());
  clickCell(r.ssList, 2, 1);
  const std::string chosen = "Code = " + std::to_string(glngCurrentRecipeCode);
  for (int i = 0; i < 40 && r.ActiveControl() != &r.tlbBasket; ++i) tab();
  ASSERT_EQ(r.ActiveControl(), &r.tlbBasket);
  ASSERT_EQ(r.tlbBasket.Buttons(r.tlbBasket.currentButton()).Key(), "AddToBasket");
  press(Qt::Key_Space);
  EXPECT_EQ(count("Recipe", "Selected"), 1);
  EXPECT_EQ(count("Recipe", "Selected AND " + chosen), 1);
  press(Qt::Key_Right);
  ASSERT_EQ(r.tlbBasket.Buttons(r.tlbBasket.currentButton()).Key(), "RemoveFromBasket");
  press(Qt::Key_Return);
  EXPECT_EQ(count("Recipe", "Selected"), 0);
}

// ---- Search window ---------------------------------------------------------------

TEST_F(AppFlow, SearchWindowTabOrderAndAccessKeys) {
  ASSERT_TRUE(startProgram());
  vb::form<fmMain>().mnuSearch.click();
  fmSearch& s = vb::form<fmSearch>();
  activate(s);
  s.tbsSearch.SetFocus();
  // The two options are one stop, at the one checked.
  const std::string round = "tbsSearch txRecName OptAny txIngredients cmdSearch cmdNewSearch cmdHelp cmdExit";
  EXPECT_EQ(tabRound(s), round);
  EXPECT_EQ(tabRound(s, true), reversed(round));

  // key, the control it reaches, and what it does there
  alt('B');
  EXPECT_EQ(activeName(s), "OptBegin");
  EXPECT_TRUE(s.OptBegin.Value());
  alt('A');
  EXPECT_EQ(activeName(s), "OptAny");
  EXPECT_TRUE(s.OptAny.Value());
  EXPECT_FALSE(s.OptBegin.Value());
  alt('R');  // the label hands on to its box
  EXPECT_EQ(activeName(s), "txRecName");
  type("pan");
  alt('F');
  EXPECT_EQ(activeName(s), "cmdSearch");
  EXPECT_LT(vb::form<fmRecipe2>().ssList.Rows(), 12);
  alt('N');
  EXPECT_EQ(activeName(s), "cmdNewSearch");
  EXPECT_EQ(s.txRecName.Text(), "");
  alt('H');
  EXPECT_EQ(activeName(s), "cmdHelp");
  EXPECT_FALSE(fakes.help.requests.empty());
  alt('C');
  EXPECT_FALSE(s.Visible());
}

#endif

#if defined(COOKVAULT_APP_HAS_BROWSER) && defined(COOKVAULT_APP_HAS_PRINTING)

TEST_F(AppFlow, EscapeClosesThePreview) {
  ASSERT_TRUE(startProgram());
  fakes.modal.expect<fmProcess>([](fmProcess& p) { p.cmdOK.click(); });
  bool shown = false;
  fakes.modal.expect<fmPreview>([&](fmPreview& p) {
    shown = true;
    activate(p);
    press(Qt::Key_Escape);
    EXPECT_FALSE(vb::isLoaded<fmPreview>());
  });
  vb::form<fmMain>().mnuPreview.click();
  EXPECT_TRUE(shown);
  EXPECT_FALSE(vb::isLoaded<fmPreview>());
}

// Tab reaches the preview's toolbar, whose first button is Print; without a
// printer it writes a PDF. Ctrl+P is no key of the preview: from the page it
// asks for no file and prints nothing.
TEST_F(AppFlow, ThePreviewPrintsFromTheKeyboard) {
  prn::test::FakePrinter printer;
  printer.installed = false;
  ASSERT_TRUE(startProgram());
  const std::string tabbed = temp.file("tabbed.pdf");
  auto preview = [&](const std::function<void(fmPreview&)>& keys) {
    fakes.modal.expect<fmProcess>([](fmProcess& p) { p.cmdOK.click(); });
    fakes.modal.expect<fmPreview>([&](fmPreview& p) {
      activate(p);
      keys(p);
      EXPECT_TRUE(fakes.files.done());
      press(Qt::Key_Escape);
    });
    vb::form<fmMain>().mnuPreview.click();
    EXPECT_TRUE(fakes.modal.done());
  };
  preview([&](fmPreview& p) {
    fakes.files.expectSave(tabbed);
    for (int i = 0; i < 10 && p.ActiveControl() != &p.tlBarList; ++i) tab();
    ASSERT_EQ(p.ActiveControl(), &p.tlBarList);
    ASSERT_EQ(p.tlBarList.Buttons(p.tlBarList.currentButton()).Key(), "Print");
    press(Qt::Key_Space);
  });
  EXPECT_FALSE(testing_support::pdfLayout(tabbed).pages.empty()) << tabbed;
  preview([](fmPreview& p) {
    auto* page = static_cast<QAbstractScrollArea*>(p.vsPrinter1.hostedWidget());
    QTest::mouseClick(page->viewport(), Qt::LeftButton, {}, page->viewport()->rect().center());
    ASSERT_EQ(QApplication::focusWidget(), page);
    press(Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(vb::isLoaded<fmPreview>());
  });
}

#endif

#if defined(COOKVAULT_APP_HAS_BROWSER) && defined(COOKVAULT_APP_HAS_EDITOR)

// ---- Editor ------------------------------------------------------------------------

long unitOfLine(long recipe, int line) {
  auto rs = gdbRecipes.OpenRecordset("SELECT Unit FROM Details WHERE CodeRecipe = " + std::to_string(recipe) +
                                         " ORDER BY Position",
                                     jet::dbOpenSnapshot);
  for (int i = 0; i < line && !rs.Eof(); ++i) rs.MoveNext();
  return rs.Eof() ? -1 : vb::CLng(rs.Fields(0).Value());
}

std::string unitName(long code) {
  auto rs = gdbRecipes.OpenRecordset("SELECT Name FROM Unit WHERE Code = " + std::to_string(code), jet::dbOpenSnapshot);
  return rs.Eof() ? "?" : vb::CStr(rs.Fields(0).Value());
}

TEST_F(AppFlow, InTheIngredientGridTabWalksTheCellsAndTheUnitCellDropsItsListDown) {
  ASSERT_TRUE(startProgram());
  fmMain& m = vb::form<fmMain>();
  const long recipe = glngCurrentRecipeCode;
  std::string chosen;
  fakes.modal.expect<fmEditRecipe>([&](fmEditRecipe& e) {
    activate(e);
    clickTab(e.tabDetails, 2);
    ASSERT_EQ(e.tabDetails.SelectedItem().Key(), "Ingredients");
    ASSERT_GE(e.ssItem.Rows(), 2);
    clickCell(e.ssItem, 0, 2);
    ASSERT_EQ(e.ActiveControl(), &e.ssItem);
    // Tab: quantity, unit, name, then the next row; Shift+Tab back.
    const struct {
      bool back;
      long row;
      int col;
    } steps[] = {{false, 0, 3}, {false, 0, 4}, {false, 1, 2}, {true, 0, 4}, {true, 0, 3}};
    for (const auto& st : steps) {
      tab(st.back);
      EXPECT_EQ(e.ActiveControl(), &e.ssItem);
      EXPECT_EQ(e.ssItem.Row(), st.row);
      EXPECT_EQ(e.ssItem.Col(), st.col);
    }

    // The unit cell drops its list down (F4); Down and Enter choose.
    press(Qt::Key_F4);
    auto* list = qobject_cast<QListWidget*>(openPopup());
    ASSERT_TRUE(list);
    ASSERT_GT(list->count(), 2);
    press(Qt::Key_Down);
    chosen = list->currentItem()->text().toStdString();
    press(Qt::Key_Return);
    EXPECT_FALSE(openPopup());
    EXPECT_EQ(e.ActiveControl(), &e.ssItem);
    EXPECT_EQ(e.ssItem.cellDisplay(0, 3), chosen);

    // A unit too long: the cell takes its first 6 characters, no message.
    press(Qt::Key_Down);  // leaves (writes) the first line
    EXPECT_EQ(e.ssItem.Row(), 1);
    type("tablespoons");
    tab();
    EXPECT_EQ(e.ssItem.Col(), 4);
    press(Qt::Key_Up);  // writes the second line

    // Past the last cell Tab leaves the grid.
    clickCell(e.ssItem, static_cast<int>(e.ssItem.Rows()), 4);
    tab();
    EXPECT_NE(e.ActiveControl(), &e.ssItem);
    e.cmdSaveExit.click();
  });
  m.mnuModifyRecipe.click();
  EXPECT_EQ(unitName(unitOfLine(recipe, 0)), chosen);
  EXPECT_EQ(unitName(unitOfLine(recipe, 1)), "tables");
  EXPECT_EQ(count("Unit", "Name = \"tablespoons\""), 0);
}


TEST_F(AppFlow, EditorTabOrderAndAccessKeys) {
  ASSERT_TRUE(startProgram());
  fmMain& m = vb::form<fmMain>();
  fakes.modal.expect<fmEditRecipe>([&](fmEditRecipe& e) {
    activate(e);
    e.tabDetails.SetFocus();
    const std::string round =
        "tabDetails picPan(0) txRecipeName sscmbCategory cmdCategory sscmbChef cmdChef txServe sscmbServe cmdPortion "
        "txPreparationTime txCookingTime tvKeywords lvKey txAddKeyword cmdAddKey cmdRemoveKey cmdHelp cmdSaveExit "
        "cmdSave cmdCancel";
    EXPECT_EQ(tabRound(e), round);
    EXPECT_EQ(tabRound(e, true), reversed(round));

    // A label hands on to its box.
    alt('Y');
    EXPECT_EQ(activeName(e), "txServe");
    alt('R');
    EXPECT_EQ(activeName(e), "txRecipeName");
    alt('M');
    EXPECT_EQ(activeName(e), "cmdRemoveKey");
    // A button's letter presses it.
    fakes.modal.expectNamed("fmChef", [](vb::Form& f) { f.Unload(); });
    alt('C');
    EXPECT_EQ(activeName(e), "cmdChef");
    fakes.modal.expectNamed("fmPort", [](vb::Form& f) { f.Unload(); });
    alt('P');
    EXPECT_EQ(activeName(e), "cmdPortion");
    alt('H');  // help on the page: the page takes the focus
    EXPECT_EQ(activeName(e), "picPan(0)");
    EXPECT_FALSE(fakes.help.requests.empty());
    // The picture page: Choose p&icture...
    clickTab(e.tabDetails, 4);
    fakes.modal.expectNamed("fmPicture", [](vb::Form& f) { f.Unload(); });
    alt('I');
    EXPECT_EQ(activeName(e), "cmdPictureName");
    activate(e);  // back from the chooser, as the window manager does
    alt('X');
    EXPECT_FALSE(e.Visible());
  });
  m.mnuModifyRecipe.click();
  EXPECT_TRUE(fakes.modal.done());
}

TEST_F(AppFlow, OptionsTabOrderAndAccessKeys) {
  ASSERT_TRUE(startProgram());
  fmMain& m = vb::form<fmMain>();
  fakes.modal.expectNamed("fmOption", [&](vb::Form& f) {
    activate(f);
    auto& tabs = f.control<vb::TabStrip>("tbsOptions");
    clickTab(tabs, 2);
    tabs.SetFocus();
    // The quantity options are one stop, at the one checked.
    const std::string round = "tbsOptions sscmbChef cmdChef sscmbLang chkLanguageAsk optQty(0) cmdOK cmdCancel cmdApply cmdHelp";
    EXPECT_EQ(tabRound(f), round);
    EXPECT_EQ(tabRound(f, true), reversed(round));
    fakes.modal.expectNamed("fmChef", [](vb::Form& c) { c.Unload(); });
    alt('C');
    EXPECT_EQ(activeName(f), "cmdChef");
    alt('H');
    EXPECT_EQ(activeName(f), "cmdHelp");
    EXPECT_FALSE(fakes.help.requests.empty());
    clickTab(tabs, 1);
    alt('S');
    EXPECT_EQ(activeName(f), "cmdUpdateStats");
    alt('A');  // Apply writes the settings and hands the focus to OK
    EXPECT_EQ(activeName(f), "cmdOK");
    press(Qt::Key_Escape);
    EXPECT_FALSE(f.Visible() && f.loaded());
  });
  m.mnuOptions.click();
  EXPECT_TRUE(fakes.modal.done());
}

#endif

#if defined(COOKVAULT_APP_HAS_BROWSER) && defined(COOKVAULT_APP_HAS_LISTS)

// The shopping panel's commands live on its toolbar only: Tab reaches it,
// Right chooses a button, Space presses it.
TEST_F(AppFlow, AShoppingListIsMadeFromTheKeyboard) {
  ASSERT_TRUE(startProgram());
  fmMain& m = vb::form<fmMain>();
  fmRecipe2& r = vb::form<fmRecipe2>();
  activate(m);
  clickCell(r.ssList, 0, 1);
  alt('R');
  ASSERT_TRUE(walkTo(text(1540)));  // Show shopping lists
  press(Qt::Key_Return);
  ASSERT_TRUE(gblnShopPanel);
  for (int i = 0; i < 40 && r.ActiveControl() != &r.tlbarShop; ++i) tab();
  ASSERT_EQ(r.ActiveControl(), &r.tlbarShop);
  for (int i = 0; i < 12 && r.tlbarShop.Buttons(r.tlbarShop.currentButton()).Key() != "CreateShop"; ++i)
    press(Qt::Key_Right);
  ASSERT_EQ(r.tlbarShop.Buttons(r.tlbarShop.currentButton()).Key(), "CreateShop");
  fakes.modal.expect<fmEdit>([](fmEdit& e) {
    activate(e);
    type("Weekend");
    press(Qt::Key_Return);
  });
  press(Qt::Key_Space);
  EXPECT_TRUE(fakes.modal.done());
  EXPECT_EQ(count("Shop", "Name = 'Weekend'"), 1);
}

#endif

}  // namespace
