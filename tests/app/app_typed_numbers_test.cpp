// Numbers typed into the windows: every number field reads "1,5", "1.5",
// "1,500", "1 1/2" and letters by one rule, the user's locale deciding
// "1,500", through real keys on the real windows, and the database says what
// was stored. Also what the editor's
// Exit leaves for the ingredient search, and the keyboard of the nutrient
// link dialog.

#include <QApplication>
#include <QTest>

#include <cmath>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app_env.h"
#include "data/globals.h"
#include "data/texts.h"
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
#include "editor/fmUSDANutrient.h"
#endif
#ifdef COOKVAULT_APP_HAS_LISTS
#include "lists/fmShop.h"
#endif
#if defined(COOKVAULT_APP_HAS_BROWSER) && defined(COOKVAULT_APP_HAS_LISTS)
#include "shop_flow.h"
#endif
#if defined(COOKVAULT_APP_HAS_BROWSER) && defined(COOKVAULT_APP_HAS_EDITOR)
#include "editor_flow.h"
#endif

namespace {

#if defined(COOKVAULT_APP_HAS_BROWSER) && defined(COOKVAULT_APP_HAS_EDITOR) && defined(COOKVAULT_APP_HAS_LISTS)

using user::keys;

using user::activate;

enum class Field { IngredientQty, Measures, LinkQty, EditorServings, RecipeServings, ShopQty, ShopPrice };
const char* const FieldNames[] = {"ingredient quantity", "number of measures", "link dialog quantity",
                                  "editor servings", "recipe window servings", "shopping quantity", "shopping price"};

class TypedNumbers : public AppFlow {
 protected:
  void SetUp() override {
    AppFlow::SetUp();
    if (!starter) GTEST_SKIP() << "needs the starter and nutrient databases";
    ASSERT_TRUE(startProgram());
    fmRecipe2& r = recipes();
    for (long row = 0; row < r.ssList.Rows(); ++row)
      if (r.ssList.cellDisplay(row, 1) == "Lentil soup") user::clickCell(r.ssList, row, 1);
    ASSERT_EQ(r.lbRecipeName.Caption(), "Lentil soup");
    recipe = glngCurrentRecipeCode;
    firstLine = vb::CLng(scalar("SELECT Min(Position) FROM Details WHERE CodeRecipe = " + std::to_string(recipe)));
  }
  fmRecipe2& recipes() { return vb::form<fmRecipe2>(); }
  std::string where() const {
    return " WHERE CodeRecipe = " + std::to_string(recipe) + " AND Position = " + std::to_string(firstLine);
  }
  std::string line() const { return " FROM Details" + where(); }
  double number(const std::string& sql) const {
    const vb::Variant v = scalar(sql);
    return v.isNull() ? -1 : vb::CDbl(v);
  }
  double servings() const { return number("SELECT PortionValue FROM Recipe WHERE Code = " + std::to_string(recipe)); }

  // The editor opened by the toolbar, `edit` run in it, left with Exit.
  void inEditor(const std::function<void(fmEditRecipe&)>& edit) { ::inEditor(0, edit); }
  // A line whose amount was refused keeps it; Escape gives the line up.
  static void giveUpLine(vb::DataGrid& grid) {
    for (int i = 0; i < 2 && grid.rowChanged(); ++i) keys("{Escape}");
    EXPECT_FALSE(grid.rowChanged());
  }

  // One shopping list with one item; `edit` runs in its editor, in edit mode.
  void inShoppingList(const std::function<void(fmShop&)>& edit) {
    ::inShoppingList({"'avocado', 3, 'pc', 2, 6"}, edit);
  }

  // What a field stores after `typed` is entered into it as the user does,
  // and what it held before.
  struct Entered {
    double stored = -1, before = -1;
  };
  Entered enter(Field field, const std::string& typed) {
    // A linked first line with 2 measures, so that the link dialog opens on it.
    const vb::Variant food = scalar("SELECT Min(CodeN) FROM N_Weight");
    const vb::Variant measure = scalar("SELECT Min(MsreNo) FROM N_Weight WHERE MsreNo >= 1 AND CodeN = " + vb::CStr(food));
    gdbRecipes.Execute("UPDATE Details SET CodeN = " + vb::CStr(food) + ", MsreNo = " + vb::CStr(measure) +
                       ", Weight = 100, QtyW = 2" + where());
    gdbRecipes.Execute("UPDATE Recipe SET PortionValue = 4 WHERE Code = " + std::to_string(recipe));
    recipes().subShowIngredients(recipe);
    const double qtyBefore = number("SELECT Qty" + line());

    double stored = -1, before = -1;
    switch (field) {
      case Field::IngredientQty:
        before = qtyBefore * 4;
        inEditor([&](fmEditRecipe& e) {
          user::clickTab(e.tabDetails, 2);
          user::clickCell(e.ssItem, 0, 2);
          keys(typed + "{Down}");
          giveUpLine(e.ssItem);
        });
        stored = number("SELECT Qty * 4" + line());
        break;
      case Field::Measures:
        before = 2;
        inEditor([&](fmEditRecipe& e) {
          user::clickTab(e.tabDetails, 5);
          user::clickCell(e.ssItemNut, 0, 9);
          keys(typed + "{Down}");
          giveUpLine(e.ssItemNut);
        });
        stored = number("SELECT QtyW" + line());
        EXPECT_DOUBLE_EQ(number("SELECT Qty" + line()), qtyBefore);
        break;
      case Field::LinkQty:
        before = 2;
        inEditor([&](fmEditRecipe& e) {
          user::clickTab(e.tabDetails, 5);
          user::clickCell(e.ssItemNut, 0, 4);
          user::whenModal<fmUSDANutrient>([&](fmUSDANutrient& d) {
            activate(d);
            user::click(d.txWeight);
            keys("{Ctrl+A}");
            user::type(typed);
            user::click(d.cmdLink);
            if (d.loaded()) user::click(d.cmdCancel);
          });
          user::clickToolbarButton(e.tlbarItemNut, "LinkUsda");
        });
        stored = number("SELECT QtyW" + line());
        break;
      case Field::EditorServings:
        before = 4;
        inEditor([&](fmEditRecipe& e) {
          user::click(e.txServe);
          keys("{Ctrl+A}");
          user::type(typed);
          keys("{Tab}");
        });
        stored = servings();
        break;
      case Field::RecipeServings: {
        before = 4;
        fmRecipe2& r = recipes();
        activate(vb::form<fmMain>());
        user::click(r.txPortionV);
        keys("{Ctrl+A}");
        user::type(typed);
        keys("{Return}");
        stored = servings();
        break;
      }
      case Field::ShopQty:
      case Field::ShopPrice: {
        const int col = field == Field::ShopQty ? 2 : 4;
        before = field == Field::ShopQty ? 3 : 2;
        inShoppingList([&](fmShop& f) {
          user::clickCell(f.ssShop, 0, col);
          user::type(typed);
        });
        stored = number(std::string("SELECT ") + (col == 2 ? "Qty" : "Price") + " FROM Shopping");
        const double qty = number("SELECT Qty FROM Shopping"), price = number("SELECT Price FROM Shopping");
        EXPECT_DOUBLE_EQ(number("SELECT Total FROM Shopping"), std::round(qty * price * 100) / 100);
        break;
      }
    }
    return {stored, before};
  }

  long recipe = 0, firstLine = 0;
  user::RealModalWindows modals;
};

struct Row {
  Field field;
  const char* typed;
  // The value stored afterwards (nullopt: what was stored before stays).
  std::optional<double> stored;
  // The message the entry is refused with (none: no message); "#n" is
  // interface text n.
  std::optional<std::string> refusal = std::nullopt;
};

std::string messageOf(const std::string& refusal) {
  return refusal.rfind('#', 0) == 0 ? fctGetText(std::stol(refusal.substr(1))) : refusal;
}

// Every number field × the same inputs, in the C locale. A comma before
// exactly three digits groups thousands, any other comma is the decimal point
// (the recipe window's servings take the rightmost mark as the decimal mark);
// fractions are quantities, but not prices; what is not a number is refused
// with a message and the stored value stays, or it cannot be typed at all.
const std::vector<Row>& rows() {
  static const std::vector<Row> table = {
      {Field::IngredientQty, "1,5", 1.5},   {Field::IngredientQty, "1.5", 1.5}, {Field::IngredientQty, "1,500", 1500},
      {Field::IngredientQty, "1 1/2", 1.5}, {Field::IngredientQty, "abc", std::nullopt, "#9601"},
      {Field::IngredientQty, "2,5", 2.5},

      {Field::Measures, "1,5", 1.5},   {Field::Measures, "1.5", 1.5}, {Field::Measures, "1,500", 1500},
      {Field::Measures, "1 1/2", 1.5}, {Field::Measures, "abc", std::nullopt, "#9600"},
      {Field::Measures, "2,5", 2.5},   {Field::Measures, " ", std::nullopt, "#9600"},

      {Field::LinkQty, "1,5", 1.5},   {Field::LinkQty, "1.5", 1.5}, {Field::LinkQty, "1,500", 1500},
      {Field::LinkQty, "1 1/2", 1.5}, {Field::LinkQty, "abc", std::nullopt, "#9601"},
      {Field::LinkQty, "2,5", 2.5},

      // Letters, blanks and slashes cannot be typed into the servings boxes.
      {Field::EditorServings, "1,5", 1.5},   {Field::EditorServings, "1.5", 1.5}, {Field::EditorServings, "1,500", 1500},
      {Field::EditorServings, "1 1/2", 112}, {Field::EditorServings, "abc", std::nullopt},
      {Field::EditorServings, "2,5", 2.5},

      {Field::RecipeServings, "1,5", 1.5},   {Field::RecipeServings, "1.5", 1.5}, {Field::RecipeServings, "1,500", 1.5},
      {Field::RecipeServings, "1 1/2", 112}, {Field::RecipeServings, "abc", std::nullopt},
      {Field::RecipeServings, "2,5", 2.5},

      {Field::ShopQty, "1,5", 1.5},   {Field::ShopQty, "1.5", 1.5}, {Field::ShopQty, "1,500", 1500},
      {Field::ShopQty, "1 1/2", 1.5}, {Field::ShopQty, "abc", std::nullopt, "#9601"},
      {Field::ShopQty, "2,5", 2.5},

      {Field::ShopPrice, "1,5", 1.5}, {Field::ShopPrice, "1.5", 1.5}, {Field::ShopPrice, "1,500", 1500},
      {Field::ShopPrice, "1 1/2", std::nullopt, "#9602"},
      {Field::ShopPrice, "abc", std::nullopt, "#9602"}, {Field::ShopPrice, "2,5", 2.5},
  };
  return table;
}

class TypedNumberFields : public TypedNumbers, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(TypedNumberFields, OneRuleForEveryTypedNumber) {
  const Row& row = rows()[GetParam()];
  SCOPED_TRACE(std::string(FieldNames[static_cast<int>(row.field)]) + " typed as \"" + row.typed + "\"");
  if (row.refusal) fakes.msgbox.expect(std::nullopt, messageOf(*row.refusal));
  const Entered entered = enter(row.field, row.typed);
  EXPECT_DOUBLE_EQ(entered.stored, row.stored.value_or(entered.before));
  EXPECT_TRUE(fakes.msgbox.done()) << "the refusal was not shown";
}

INSTANTIATE_TEST_SUITE_P(Table, TypedNumberFields, ::testing::Range<std::size_t>(0, rows().size()));

// The user's locale × the shapes that read differently somewhere, across every
// field. Only "1,250" depends on the locale: 1.25 where the comma is the
// decimal mark. The recipe window's servings box takes the rightmost mark as
// the decimal mark in every locale and refuses two marks.
struct LocaleRow {
  const char* lang;
  const char* typed;
  double number;
  std::optional<double> recipeServings;
};
const LocaleRow localeRows[] = {
    {"C.UTF-8", "1,250", 1250, 1.25},    {"en_US.UTF-8", "1,250", 1250, 1.25},
    {"fr_FR.UTF-8", "1,250", 1.25, 1.25}, {"de_DE.UTF-8", "1,250", 1.25, 1.25},
    {"C.UTF-8", "0,750", 0.75, 0.75},    {"fr_FR.UTF-8", "0,750", 0.75, 0.75},
    {"C.UTF-8", "1.000", 1, 1},          {"de_DE.UTF-8", "1.000", 1, 1},
    {"en_US.UTF-8", "1,500.5", 1500.5, std::nullopt}, {"de_DE.UTF-8", "1,500.5", 1500.5, std::nullopt},
};

// Every row in every field, but the editor's servings below 1, which that box
// refuses whatever the locale.
std::vector<std::tuple<std::size_t, int>> localeCases() {
  std::vector<std::tuple<std::size_t, int>> cases;
  for (std::size_t r = 0; r < std::size(localeRows); ++r)
    for (int f = 0; f < static_cast<int>(std::size(FieldNames)); ++f)
      if (!(static_cast<Field>(f) == Field::EditorServings && localeRows[r].number < 1)) cases.emplace_back(r, f);
  return cases;
}

class TypedNumberLocales : public TypedNumbers,
                           public ::testing::WithParamInterface<std::tuple<std::size_t, int>> {
 protected:
  const LocaleRow& row() const { return localeRows[std::get<0>(GetParam())]; }
  std::string localeName() const override { return row().lang; }
};

TEST_P(TypedNumberLocales, ACommaBeforeThreeDigitsFollowsTheUsersLocale) {
  const Field field = static_cast<Field>(std::get<1>(GetParam()));
  SCOPED_TRACE(std::string(FieldNames[static_cast<int>(field)]) + " typed as \"" + row().typed + "\" under " +
               row().lang);
  const Entered entered = enter(field, row().typed);
  const std::optional<double> expected = field == Field::RecipeServings ? row().recipeServings : row().number;
  EXPECT_DOUBLE_EQ(entered.stored, expected.value_or(entered.before));
}

INSTANTIATE_TEST_SUITE_P(Table, TypedNumberLocales, ::testing::ValuesIn(localeCases()));

// A price typed with a decimal comma is stored as the price typed, and the
// line and list totals are computed from it.
TEST_F(TypedNumbers, AShoppingPriceWithACommaShowsTheTotalItStores) {
  std::string total;
  inShoppingList([&](fmShop& f) {
    user::clickCell(f.ssShop, 0, 4);
    user::type("1,2");
    user::click(f.cmdModify);
    total = f.lbTotal.Caption();
  });
  EXPECT_DOUBLE_EQ(number("SELECT Price FROM Shopping"), 1.2);
  EXPECT_DOUBLE_EQ(number("SELECT Total FROM Shopping"), 3.6);
  EXPECT_EQ(total, "3.60");
}

// The grid cells that take a typed amount.
enum class AmountCell { IngredientQty, NutrientQty, ShopQty, ShopPrice };
const char* const AmountCellNames[] = {"ingredient quantity", "nutrient tab quantity", "shopping quantity",
                                       "shopping price"};

// How the user gets into the cell and leaves it: click and type over, or
// double-click / F2 and edit the text (emptied first with `clear`); the cell
// is left with Tab, Return, Escape or nothing, then the row with a click
// elsewhere. `stored` is what is kept afterwards (nullopt: what was stored
// before), `refused` whether the entry is refused with a message.
enum class Into { Click, DoubleClick, F2 };
struct AmountStep {
  Into into;
  bool clear;
  const char* typed;
  const char* leave;
  std::optional<double> stored;
  bool refused;
};
const AmountStep amountSteps[] = {
    {Into::Click, false, "abc", "{Tab}", std::nullopt, true},
    {Into::DoubleClick, false, "\xC2\xBD", "{Return}", std::nullopt, true},  // appended: "3½"
    {Into::Click, false, "1 000", "", std::nullopt, true},
    {Into::F2, true, "1\xC2\xBD", "{Tab}", std::nullopt, true},
    {Into::Click, false, "\xC2\xBD", "{Return}", std::nullopt, true},
    {Into::Click, false, "abc", "{Escape}", std::nullopt, false},
    {Into::Click, false, "2", "{Tab}", 2, false},
    {Into::F2, true, "", "{Tab}", 0, false},
};

class TypedAmountCells : public TypedNumbers, public ::testing::WithParamInterface<AmountCell> {};

// Fault: text that is no amount ("abc", "1 000", "½", "1½") was stored as 0
// over the amount, without a word. Each way in and out of the cell, the
// database read after each: such text is refused with the message that shows
// what is read, the amount stays; Escape writes nothing; an empty cell is 0.
// In the editor the refused text stays in its cell for the user to correct,
// until Escape gives the line up; the shopping list writes the item with the
// amount it had.
TEST_P(TypedAmountCells, TextThatIsNoAmountIsRefusedAndTheAmountKept) {
  const AmountCell cell = GetParam();
  SCOPED_TRACE(AmountCellNames[static_cast<int>(cell)]);
  const bool shop = cell == AmountCell::ShopQty || cell == AmountCell::ShopPrice;
  const int col = cell == AmountCell::ShopPrice ? 4 : 2;
  const std::string refusal = text(cell == AmountCell::ShopPrice ? 9602 : 9601);
  gdbRecipes.Execute("UPDATE Recipe SET PortionValue = 4 WHERE Code = " + std::to_string(recipe));
  gdbRecipes.Execute("UPDATE Details SET Qty = 0.75" + where());  // 3 for the recipe
  recipes().subShowIngredients(recipe);
  auto amount = [&] {
    const vb::Variant v = scalar(shop ? std::string(col == 2 ? "SELECT Qty FROM Shopping" : "SELECT Price FROM Shopping")
                                      : "SELECT Qty * 4" + line());
    return v.isNull() ? 0 : vb::CDbl(v);
  };

  auto steps = [&](vb::Form& f, vb::DataGrid& grid, const std::function<void()>& leaveRow) {
    for (const AmountStep& step : amountSteps) {
      SCOPED_TRACE(std::string("typed \"") + step.typed + "\", left by " + step.leave);
      const double before = amount();
      const std::string shown = grid.cellDisplay(0, col);
      if (step.into == Into::DoubleClick) user::doubleClickCell(grid, 0, col);
      else user::clickCell(grid, 0, col);
      if (step.into == Into::F2) keys("{F2}");
      if (step.clear)
        for (std::size_t i = 0; i < shown.size(); ++i) keys("{Backspace}");
      user::type(step.typed);
      // Return in the shopping list adds an item; Tab leaves its cell there.
      keys(shop && std::string(step.leave) == "{Return}" ? "{Tab}" : step.leave);
      if (step.refused) fakes.msgbox.expect(vb::vbExclamation, refusal);
      leaveRow();
      EXPECT_TRUE(fakes.msgbox.done()) << "the refusal was not said";
      fakes.msgbox.clear();  // one step's failure is not the next one's
      EXPECT_DOUBLE_EQ(amount(), step.stored.value_or(before));
      if (step.refused && !shop) {
        const bool appended = step.into == Into::DoubleClick || (step.into == Into::F2 && !step.clear);
        EXPECT_EQ(grid.cellDisplay(0, col), appended ? shown + step.typed : std::string(step.typed));
        giveUpLine(grid);
        EXPECT_DOUBLE_EQ(amount(), before);
      }
      if (!step.stored) {
        EXPECT_EQ(grid.cellDisplay(0, col), shown);
      }
      EXPECT_TRUE(f.loaded());
    }
  };
  if (shop) {
    inShoppingList([&](fmShop& f) {
      steps(f, f.ssShop, [&] {
        user::click(f.cmdModify);  // leaving edit mode writes the row
        user::click(f.cmdModify);
      });
    });
    EXPECT_DOUBLE_EQ(number("SELECT Total FROM Shopping"), number("SELECT Qty * Price FROM Shopping"));
  } else {
    inEditor([&](fmEditRecipe& e) {
      const bool nutrients = cell == AmountCell::NutrientQty;
      user::clickTab(e.tabDetails, nutrients ? 5 : 2);
      vb::DataGrid& grid = nutrients ? e.ssItemNut : e.ssItem;
      steps(e, grid, [&] { user::clickCell(grid, 1, 4); });
    });
  }
}

INSTANTIATE_TEST_SUITE_P(Cells, TypedAmountCells,
                         ::testing::Values(AmountCell::IngredientQty, AmountCell::NutrientQty, AmountCell::ShopQty,
                                           AmountCell::ShopPrice));

// A refused amount keeps the editor open on its close box, as a box that
// refuses does, and the cell keeps what was typed; once Escape gives the
// line up, the cell shows what is stored and the next close goes.
TEST_F(TypedNumbers, ARefusedAmountKeepsTheEditorOpenOnItsCloseBox) {
  struct Cell {
    const char* name;
    int tab, col;
    long message;
    bool nutrients;
  };
  const Cell cells[] = {{"ingredient quantity", 2, 2, 9601, false},
                        {"nutrient-tab quantity", 5, 2, 9601, true},
                        {"number of measures", 5, 9, 9600, true}};
  for (const Cell& c : cells) {
    SCOPED_TRACE(c.name);
    gdbRecipes.Execute("UPDATE Recipe SET PortionValue = 4 WHERE Code = " + std::to_string(recipe));
    gdbRecipes.Execute("UPDATE Details SET Qty = 0.75, QtyW = 2" + where());
    recipes().subShowIngredients(recipe);
    bool stayed = false;
    std::string shownAfter;
    inEditor([&](fmEditRecipe& e) {
      user::clickTab(e.tabDetails, c.tab);
      vb::DataGrid& grid = c.nutrients ? e.ssItemNut : e.ssItem;
      const std::string shown = grid.cellDisplay(0, c.col);
      user::clickCell(grid, 0, c.col);
      user::type("abc");
      fakes.msgbox.expect(vb::vbExclamation, text(c.message));
      user::windowOf(e)->close();
      user::settle();
      stayed = e.loaded();
      EXPECT_TRUE(fakes.msgbox.done());
      EXPECT_EQ(grid.cellDisplay(0, c.col), "abc");
      giveUpLine(grid);
      EXPECT_EQ(grid.cellDisplay(0, c.col), shown);
      if (e.loaded()) user::windowOf(e)->close();
      user::settle();
    });
    EXPECT_TRUE(stayed);
    EXPECT_DOUBLE_EQ(number("SELECT Qty" + line()), 0.75);
    EXPECT_DOUBLE_EQ(number("SELECT QtyW" + line()), 2);
  }
}

// Lines typed in the editor are stored as each row is left; Exit then makes
// the summary the ingredient search reads from them.
TEST_F(TypedNumbers, ExitLeavesTheRecipeFindableByItsNewIngredient) {
  inEditor([&](fmEditRecipe& e) {
    user::clickTab(e.tabDetails, 2);
    user::clickCell(e.ssItem, 0, 4);
    user::type("quinoa");
    keys("{Down}");
  });
  EXPECT_EQ(vb::CStr(scalar("SELECT Name" + line())), "quinoa");
  EXPECT_EQ(count("Recipe", "Ingredients LIKE '*quinoa*'"), 1);

  user::clickToolbarButton(recipes().tlbarDetails, "Search");
  fmSearch& s = vb::form<fmSearch>();
  activate(s);
  user::clickTab(s.tbsSearch, 4);
  user::click(s.ChkWanted);
  keys("{Tab}quinoa{Return}");
  ASSERT_EQ(recipes().ssList.Rows(), 1);
  EXPECT_EQ(recipes().ssList.cellDisplay(0, 1), "Lentil soup");
  user::click(s.cmdExit);
}

// The link dialog opens with the keyboard in its ingredient box: a name
// typed at once is searched by Return (the box's own key: the dialog has no
// Default button) or by Alt+S; Alt+E leaves it.
TEST_F(TypedNumbers, TheLinkDialogTakesTheIngredientAtOnce) {
  long found = -1, narrowed = -1;
  bool closed = false;
  inEditor([&](fmEditRecipe& e) {
    user::clickTab(e.tabDetails, 5);
    user::clickCell(e.ssItemNut, 0, 4);
    user::whenModal<fmUSDANutrient>([&](fmUSDANutrient& d) {
      activate(d);
      EXPECT_EQ(d.ActiveControl(), &d.txSearch);
      keys("{Ctrl+A}lentils{Return}");
      found = d.ssNut.Rows();
      EXPECT_EQ(d.txSearch.Text(), "lentils");
      EXPECT_EQ(d.ActiveControl(), &d.txSearch);
      keys("{Ctrl+A}lentils,raw{Alt+S}");
      narrowed = d.ssNut.Rows();
      keys("{Alt+E}");
      closed = !d.loaded();
    });
    user::clickToolbarButton(e.tlbarItemNut, "LinkUsda");
  });
  EXPECT_GT(narrowed, 0);
  EXPECT_GT(found, narrowed);
  EXPECT_TRUE(closed);
}

// The link dialog refuses an empty search, an empty quantity and one that is
// no number in the user's language, worded as the grids' refusal, and keeps
// the focus in the box.
TEST_F(TypedNumbers, TheLinkDialogRefusesInTheUsersLanguage) {
  struct English {
    ~English() { glngUILanguage = 1; }
  } english;
  std::set<std::string> shown;
  for (const int language : {1, 2, 3}) {
    SCOPED_TRACE(language);
    glngUILanguage = language;
    inEditor([&](fmEditRecipe& e) {
      user::clickTab(e.tabDetails, 5);
      user::clickCell(e.ssItemNut, 0, 4);
      user::whenModal<fmUSDANutrient>([&](fmUSDANutrient& d) {
        activate(d);
        fakes.msgbox.expect(vb::vbExclamation, fctGetText(9612)).title("Cookvault Software ");
        keys("{Ctrl+A}{Del}");
        user::click(d.cmdSearch);
        EXPECT_EQ(d.ActiveControl(), &d.txSearch);
        keys(",{Alt+S}");
        user::clickCell(d.ssNut, 0, 1);
        ASSERT_TRUE(d.fraWeight.Visible());
        fakes.msgbox.expect(vb::vbExclamation, fctGetText(9611)).title("Cookvault Software ");
        user::click(d.txWeight);
        keys("{Ctrl+A}{Del}");
        user::click(d.cmdLink);
        fakes.msgbox.expect(vb::vbExclamation, fctGetText(9601)).title("Cookvault Software ");
        keys("abc");
        user::click(d.cmdLink);
        EXPECT_TRUE(d.loaded());
        EXPECT_EQ(d.ActiveControl(), &d.txWeight);
        user::click(d.cmdCancel);
      });
      user::clickToolbarButton(e.tlbarItemNut, "LinkUsda");
    });
    EXPECT_TRUE(fakes.msgbox.done());
    for (const long n : {9601, 9611, 9612}) shown.insert(fctGetText(n));
  }
  EXPECT_EQ(shown.size(), 9u);  // three texts, each in three languages
}

// Fault: Return in the quantity box searched again, which hid the quantity
// panel and dropped the typed quantity. Return and Escape there press no
// button; Link then stores what was typed.
TEST_F(TypedNumbers, ReturnInTheLinkQuantityKeepsItForLink) {
  const vb::Variant food = scalar("SELECT Min(CodeN) FROM N_Weight");
  const vb::Variant measure = scalar("SELECT Min(MsreNo) FROM N_Weight WHERE MsreNo >= 1 AND CodeN = " + vb::CStr(food));
  gdbRecipes.Execute("UPDATE Details SET CodeN = " + vb::CStr(food) + ", MsreNo = " + vb::CStr(measure) +
                     ", Weight = 100, QtyW = 2" + where());
  recipes().subShowIngredients(recipe);
  inEditor([&](fmEditRecipe& e) {
    user::clickTab(e.tabDetails, 5);
    user::clickCell(e.ssItemNut, 0, 4);
    user::whenModal<fmUSDANutrient>([&](fmUSDANutrient& d) {
      activate(d);
      ASSERT_TRUE(d.fraWeight.Visible());
      user::click(d.txWeight);
      keys("{Ctrl+A}3{Return}");
      EXPECT_TRUE(d.fraWeight.Visible());
      EXPECT_EQ(d.txWeight.Text(), "3");
      keys("{Escape}");
      EXPECT_TRUE(d.loaded());
      EXPECT_EQ(d.txWeight.Text(), "3");
      user::click(d.cmdLink);
      if (d.loaded()) user::click(d.cmdCancel);
    });
    user::clickToolbarButton(e.tlbarItemNut, "LinkUsda");
  });
  EXPECT_DOUBLE_EQ(number("SELECT QtyW" + line()), 3);
}

#endif

}  // namespace
