// The right button clicks nothing in a list. A right click on a row of every
// grid that takes no edits, and of every list view, tree and file list, in
// every window: real mouse events, then the database read back whole. The
// box the user is typing in keeps the keyboard through such a click.

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>
#include <QTreeWidget>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "all_windows.h"
#include "app_env.h"
#include "data/globals.h"
#include "platform/forms/internal/view.h"
#include "platform/jet/dao.h"
#include "user_input.h"
#if defined(COOKVAULT_APP_HAS_BROWSER) && defined(COOKVAULT_APP_HAS_EDITOR)
#define COOKVAULT_RIGHT_CLICK_EDITOR
#include "editor/fmEditRecipe.h"
#include "editor_flow.h"
#endif

namespace {

#ifdef COOKVAULT_ALL_WINDOWS

using allwindows::AllWindows;
using allwindows::Window;

// Every row of every table of the open database.
std::vector<std::string> everything() {
  std::vector<std::string> all;
  try {
    const jet::TableDefList tables = gdbRecipes.TableDefs();
    for (int i = 0; i < tables.Count(); ++i) {
      const std::string name = tables[i].Name();
      if (name.rfind("MSys", 0) == 0 || name.rfind("jet_", 0) == 0) continue;
      for (const std::string& row : rowsOf("SELECT * FROM [" + name + "]")) all.push_back(name + ": " + row);
    }
  } catch (const std::exception& e) {
    all.push_back(std::string("unreadable: ") + e.what());
  }
  return all;
}

// Where a right click lands on a list control (a row other than the
// current one), and what the control holds as current.
struct Probe {
  QWidget* widget = nullptr;
  QPoint at;
  std::function<std::string()> current;
};

std::optional<Probe> probeOf(vb::Control& c) {
  QWidget* w = c.view() ? c.view()->widget() : nullptr;
  if (!w) return std::nullopt;
  if (auto* g = dynamic_cast<vb::DataGrid*>(&c)) {
    // A grid whose cells are edited has a text menu: not a list.
    if (g->AllowUpdate() || g->AllowAddNew() || g->Rows() == 0) return std::nullopt;
    auto* t = w->findChild<QTableView*>();
    int col = 0;
    while (col < g->columnCount() && !g->Columns(col).Visible()) ++col;
    const int row = g->Row() == 0 && g->Rows() > 1 ? 1 : 0;
    const QModelIndex i = t->model()->index(row, col);
    t->scrollTo(i);
    return Probe{t->viewport(), t->visualRect(i).center(), [g] {
                   return std::to_string(g->Row()) + "/" + std::to_string(g->Col()) + " selected " +
                          std::to_string(g->SelBookmarks().Count());
                 }};
  }
  auto* tree = qobject_cast<QTreeWidget*>(w);
  if (auto* lv = dynamic_cast<vb::ListView*>(&c)) {
    if (lv->itemCount() == 0) return std::nullopt;
    const int row = lv->SelectedItem() == &lv->ListItems(1) && lv->itemCount() > 1 ? 1 : 0;
    return Probe{tree->viewport(), tree->visualItemRect(tree->topLevelItem(row)).center(),
                 [lv] { return std::to_string(lv->SelectedItem() ? lv->SelectedItem()->Index() : 0); }};
  }
  if (auto* tv = dynamic_cast<vb::TreeView*>(&c)) {
    if (tv->roots().empty()) return std::nullopt;
    const int row = tv->SelectedItem() == tv->roots().front() && tv->roots().size() > 1 ? 1 : 0;
    return Probe{tree->viewport(), tree->visualItemRect(tree->topLevelItem(row)).center(),
                 [tv] { return tv->SelectedItem() ? tv->SelectedItem()->Key() : std::string("-"); }};
  }
  auto* list = qobject_cast<QListWidget*>(w);
  if (!list || list->count() == 0) return std::nullopt;
  const int row = list->currentRow() == 0 && list->count() > 1 ? 1 : 0;
  std::function<std::string()> current;
  if (auto* files = dynamic_cast<vb::FileListBox*>(&c)) current = [files] { return std::to_string(files->ListIndex()); };
  else if (auto* dirs = dynamic_cast<vb::DirListBox*>(&c))
    current = [dirs] { return dirs->Path() + " " + std::to_string(dirs->ListIndex()); };
  else return std::nullopt;
  list->scrollToItem(list->item(row));
  return Probe{list->viewport(), list->visualItemRect(list->item(row)).center(), current};
}

// Lists that are empty until the user asks: the search's categories, the
// options' statistics, the foods found.
void fillLists(vb::Form& f) {
  auto shown = [&f](const char* name) -> vb::Control* {
    for (vb::Control* c : f.Controls())
      if (c->Name() == name && c->isShown() && c->isEnabledInTree()) return c;
    return nullptr;
  };
  if (auto* category = dynamic_cast<vb::CheckBox*>(shown("ChkCategory")); category && category->Value() == vb::vbUnchecked)
    user::click(*category);
  if (vb::Control* stats = shown("cmdUpdateStats")) user::click(*stats);
  if (f.Name() == "fmUSDANutrient" && shown("txSearch")) {
    user::click(*shown("txSearch"));
    user::keys("{Ctrl+A},");
    user::click(f.control<vb::CommandButton>("cmdSearch"));
  }
}

// Fault: the grids' cell menu clicked the row before it asked whether the
// grid takes edits: in the search window a right click on a chef or a
// language flipped its tick, wrote it and searched again, and the recipe
// list, the basket, the category and food lists got a Click the user never
// made; the list view, the tree and the file lists took the right button
// as a left click. It raises no Click, moves nothing, writes nothing, and
// pops up no text menu.
TEST_F(AllWindows, ARightClickOnAListChangesNothing) {
  // Two items on the shopping list the shopping window shows.
  for (const char* item : {"leeks", "brown lentils"})
    gdbRecipes.Execute(std::string("INSERT INTO Shopping (Code, Item, Qty, Unit, Price, Total) VALUES (11, '") + item +
                       "', 1, 'kg', 2, 2)");
  allwindows::Surroundings around;
  std::vector<std::string> tried;
  for (const Window& w : allwindows::windows()) {
    SCOPED_TRACE(w.form);
    visit(w, around, [&](vb::Form& f) {
      user::activate(f);
      allwindows::eachPage(f, [&](const std::string&, int) {
        fillLists(f);
        for (vb::Control* c : f.Controls()) {
          const std::string name = f.Name() + "." + allwindows::nameOf(c);
          if (!c->isShown() || !c->isEnabledInTree() || std::find(tried.begin(), tried.end(), name) != tried.end())
            continue;
          const std::optional<Probe> probe = probeOf(*c);
          if (!probe) continue;
          tried.push_back(name);
          SCOPED_TRACE(name);
          auto clicks = std::make_shared<std::string>();
          if (auto* g = dynamic_cast<vb::DataGrid*>(c)) {
            g->Click.connect([clicks] { *clicks += " Click"; });
            g->RowColChange.connect([clicks](const vb::Bookmark&, int) { *clicks += " RowColChange"; });
          } else if (auto* lv = dynamic_cast<vb::ListView*>(c)) {
            lv->Click.connect([clicks] { *clicks += " Click"; });
          } else if (auto* tv = dynamic_cast<vb::TreeView*>(c)) {
            tv->Click.connect([clicks] { *clicks += " Click"; });
          } else if (auto* files = dynamic_cast<vb::FileListBox*>(c)) {
            files->Click.connect([clicks] { *clicks += " Click"; });
          } else if (auto* dirs = dynamic_cast<vb::DirListBox*>(c)) {
            dirs->Click.connect([clicks] { *clicks += " Click"; });
          }
          const std::string current = probe->current();
          const std::vector<std::string> stored = everything();
          EXPECT_FALSE(user::rightClickShowsMenu(probe->widget, probe->at)) << "a text menu on a list";
          EXPECT_EQ(*clicks, "");
          EXPECT_EQ(probe->current(), current);
          EXPECT_EQ(everything(), stored);
          EXPECT_TRUE(f.loaded() && f.Visible());
        }
      });
    });
    if (HasFatalFailure()) return;
    if (w.modeless && std::string(w.form) != "fmRecipe2")
      for (vb::Form* loaded : vb::loadedForms())
        if (loaded->Name() == w.form) loaded->Unload();
  }
  EXPECT_EQ(tried, (std::vector<std::string>{
                       "fmRecipe2.ssList", "fmRecipe2.ssBasket", "fmRecipe2.ssIngredients", "fmSearch.ssCategory",
                       "fmSearch.ssLang", "fmSearch.ssChef", "fmCat.ssCategory", "fmCat.ssLang", "fmUnit.ssUnit",
                       "fmPort.ssPort", "fmChef.ssChef", "fmOption.ssStat", "fmMailer.ssList", "fmGetEmail.lvEmail",
                       "fmShopList.ssShopList", "fmShop.ssShop", "fmEditRecipe.tvKeywords", "fmPicture.fileMDB",
                       "fmPicture.Dir1", "fmUSDANutrient.ssNut", "fmDirec.fileMDB", "fmDirec.Dir1"}));
}

#endif

#ifdef COOKVAULT_RIGHT_CLICK_EDITOR

// Fault: the window system gave a list the keyboard focus on a right-button
// press, while the box being typed in stayed the window's active control:
// the box lost its caret and its selection, and the keys went on into a box
// that showed no focus. A right click on the keyword tree and on the
// recipe's keyword list leaves the caret and the selection in the keyword
// box, and what is typed next replaces the selection.
TEST_F(LentilSoupFlow, ARightClickOnAListLeavesTheKeyboardWithTheBox) {
  const std::string keywords = "SELECT KeyName, CodeKey FROM KeyDetails WHERE CodeRecipe = " + std::to_string(recipe) +
                               " ORDER BY KeyName";
  gdbRecipes.Execute("DELETE FROM KeyDetails WHERE CodeRecipe = " + std::to_string(recipe));
  user::RealModalWindows modals;
  inEditor(1, [&](fmEditRecipe& e) {
    auto* box = qobject_cast<QLineEdit*>(user::widgetOf(e.txAddKeyword));
    ASSERT_TRUE(box);
    user::click(e.txAddKeyword);
    user::keys("basil{Return}smoky{Shift+Home}");
    ASSERT_EQ(box->selectedText().toStdString(), "smoky");
    for (vb::Control* c : std::initializer_list<vb::Control*>{&e.tvKeywords, &e.lvKey}) {
      SCOPED_TRACE(c->Name());
      auto* list = qobject_cast<QTreeWidget*>(user::widgetOf(*c));
      ASSERT_TRUE(list && list->topLevelItemCount() > 0);
      const QPoint at = list->visualItemRect(list->topLevelItem(0)).center();
      EXPECT_FALSE(user::rightClickShowsMenu(list->viewport(), at));
      EXPECT_EQ(QApplication::focusWidget(), box);
      EXPECT_EQ(box->selectedText().toStdString(), "smoky");
    }
    user::keys("smoked{Return}");
  });
  EXPECT_EQ(rowsOf(keywords), (std::vector<std::string>{"basil|<null>", "smoked|<null>"}));
}

#endif

}  // namespace
