/*
 * Moves a recipe's ingredient lines onto a shopping list and maintains the lists themselves. The
 * lines are read into memory first, counted against the items already there, and after any consent
 * searched again and written in one transaction. The search leaves its match as the current
 * record, which the write then edits. Item totals go through a single rounding routine.
 */
#include "data/shopping.h"

#include <vector>

#include "data/app_title.h"
#include "data/code_tables.h"
#include "data/globals.h"
#include "data/sql_text.h"
#include "data/texts.h"
#include "data/transaction.h"
#include "platform/forms/msgbox.h"
#include "platform/jet/dao.h"
#include "platform/vb/convert.h"
#include "platform/vb/datetime.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace {

constexpr long FirstShopCode = 11;
// Shopping.Item holds fewer characters than an ingredient line's name.
constexpr long ItemSize = 50;

// Null counts as 0, so an ingredient without a quantity still gets onto the list.
double numberOrZero(const vb::Variant& v) { return v.isNull() ? 0.0 : vb::CDbl(v); }

struct ShopLine {
  std::string item;
  double qty;        // for all the recipe's servings
  std::string unit;  // the unit's name, "" for none
};

// The recipe's ingredient lines in order, without the blank-named ones.
// `anyLine` tells whether the recipe has lines at all.
std::vector<ShopLine> readLines(long recipeCode, bool& anyLine) {
  // Qty is multiplied by PortionValue: 0.25 with a PortionValue of 4 gives 1. The inner joins
  // return only lines whose unit code exists in Unit.
  jet::Recordset rs = gdbRecipes.OpenRecordset(
      "SELECT Details.Name As Ingredient, [Qty]*[Recipe].[PortionValue] AS Qty2, Unit.Name as Unit2 "
      "FROM Unit INNER JOIN (Recipe INNER JOIN Details ON Recipe.Code = Details.CodeRecipe) "
      "ON Unit.Code = Details.Unit Where (((Recipe.Code) = " +
          std::to_string(recipeCode) + ")) ORDER BY Details.Position;",
      jet::dbOpenSnapshot, jet::dbReadOnly);
  std::vector<ShopLine> lines;
  // Taken before blank names are dropped, so a recipe with only blank lines still counts as having
  // lines and is reported as 0 handled.
  anyLine = !rs.Eof();
  for (; !rs.Eof(); rs.MoveNext()) {
    const vb::Variant name = rs.Fields("Ingredient").Value();
    const vb::Variant unit = rs.Fields("Unit2").Value();
    ShopLine line{name.isNull() ? "" : vb::CStr(name), numberOrZero(rs.Fields("Qty2").Value()),
                  unit.isNull() ? "" : vb::CStr(unit)};
    if (vb::Trim(line.item).empty()) continue;
    // Cut before the search, not just before storing: a 60-character name would otherwise never
    // equal its stored 50 characters.
    line.item = vb::Left(line.item, ItemSize);
    lines.push_back(std::move(line));
  }
  rs.Close();
  return lines;
}

// Finds the item of the list that the line joins: same name, and the same
// unit or none.
bool findItem(jet::Recordset& items, const ShopLine& line, long shopCode) {
  items.FindFirst("((Item = " + sqlQuote(line.item) + ") AND (Code=" + std::to_string(shopCode) +
                  ") AND ((Unit=" + sqlQuote(line.unit) + ") Or (Unit is Null)))");
  return !items.NoMatch();
}

// Relies on findItem having made the match the current record. An item of 2 at price 1.50 joined
// by a line of 3 becomes 5 with total 7.50; it keeps its own unit.
void addOrMerge(jet::Recordset& items, const ShopLine& line, long shopCode) {
  if (!findItem(items, line, shopCode)) {
    items.AddNew();
    items.Fields("Code").setValue(vb::Variant(shopCode));
    items.Fields("Item").setValue(vb::Variant(line.item));
    items.Fields("Qty").setValue(vb::Variant(line.qty));
    // Null rather than "" lets a later line of the same name join this item whatever its unit,
    // through the Null test in findItem.
    items.Fields("Unit").setValue(line.unit.empty() ? vb::Variant::null() : vb::Variant(line.unit));
    items.Update();
    return;
  }
  items.Edit();
  const double qty = numberOrZero(items.Fields("Qty").Value()) + line.qty;
  const vb::Variant price = items.Fields("Price").Value();
  items.Fields("Qty").setValue(vb::Variant(qty));
  items.Fields("Total").setValue(vb::Variant(price.isNull() ? 0.0 : fctShopLineTotal(qty, vb::CDbl(price))));
  items.Update();
}

}  // namespace

double fctCents(double amount) { return vb::CDbl(vb::Format(amount, "0.00")); }

// The product is rounded, not the price: 3 times 0.125 is 0.375 and gives 0.38, while a price
// rounded first would give 0.39.
double fctShopLineTotal(double qty, double price) { return fctCents(qty * price); }

void subClearBasket() {
  gdbRecipes.Execute("UPDATE RECIPE SET Recipe.Selected = No WHERE Recipe.Selected = Yes", jet::dbFailOnError);
}

long fctAddShop(std::string& name) {
  name = vb::Trim(name);
  try {
    long code = fctNewShopCode();
    if (code <= FirstShopCode) code = FirstShopCode;
    jet::Recordset rs = gdbRecipes.OpenRecordset("Shop", jet::dbOpenTable);
    rs.AddNew();
    rs.Fields("Code").setValue(vb::Variant(code));
    rs.Fields("Name").setValue(name.empty() ? vb::Variant::null() : vb::Variant(name));
    rs.Fields("Date").setValue(vb::Now());
    rs.Update();
    rs.Close();
    return code;
  } catch (const std::exception&) {
    return -1;
  }
}

bool fctDeleteShop(long code) {
  const std::string n = std::to_string(code);
  // If the second delete raises, the first is rolled back and the error leaves the function, so
  // the return below means both were committed.
  inTransaction([&] {
    gdbRecipes.Execute("DELETE Shop.*, Shop.Code From Shop WHERE (((Shop.Code)=" + n + "));", jet::dbFailOnError);
    gdbRecipes.Execute("DELETE Shopping.*, Shopping.Code From Shopping WHERE (((Shopping.Code)=" + n + "));",
                       jet::dbFailOnError);
  });
  return true;
}

bool fctIsShopEmpty(long code) {
  try {
    jet::Recordset rs = gdbRecipes.OpenRecordset(
        "SELECT Count(Shopping.Code) AS CountOfCode FROM Shopping WHERE (((Shopping.Code)=" + std::to_string(code) +
            "));",
        jet::dbOpenSnapshot);
    return !(vb::CLng(rs.Fields("CountOfCode").Value()) > 0);
  } catch (const std::exception&) {
    return true;
  }
}

bool fctAddRecipeToShop(long recipeCode, long shopCode) {
  try {
    bool anyLine = false;
    const std::vector<ShopLine> lines = readLines(recipeCode, anyLine);
    if (!anyLine) return false;  // nothing to add, nothing to tell

    jet::Recordset items = gdbRecipes.OpenRecordset("Shopping", jet::dbOpenTable);
    long merges = 0;
    for (const ShopLine& line : lines) {
      // Counts matches before anything is written. Two new "Salt" lines count as 0 here and raise
      // no question, though the second joins the first below.
      if (findItem(items, line, shopCode)) ++merges;
    }
    const long handled = static_cast<long>(lines.size());
    // Built before the transaction: a missing text raises here, while False still means an
    // unchanged list.
    const std::string done = std::to_string(handled) + " " + fctGetText(2171);
    if (merges > 0 &&
        vb::MsgBox(std::to_string(merges) + " " + fctGetText(2170), vb::vbYesNo, AppTitle) != vb::vbYes) {
      return true;
    }
    // Searched again line by line: a line may join an item added just before.
    inTransaction([&] {
      for (const ShopLine& line : lines) addOrMerge(items, line, shopCode);
    });
    items.Close();
    vb::MsgBox(done, vb::vbOKOnly, AppTitle);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}
