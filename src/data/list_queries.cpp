/*
 * Builds the shared recipe row statements and answers small questions about the lines in Details.
 * Both list statements start from the same column text, so grids can read either result by the
 * same column positions. The queries run on gdbRecipes, which must be open, and read through
 * snapshots.
 */
#include "data/list_queries.h"

#include "data/globals.h"
#include "data/search_text.h"
#include "platform/jet/dao.h"
#include "platform/vb/convert.h"
#include "platform/vb/onerror.h"
#include "platform/vb/strings.h"

namespace {

// Columns 3 and 5 are empty constants the grids keep for their own use.
constexpr const char* RecipeRowColumns =
    "SELECT Recipe.Code, Recipe.Name, Recipe.Category,\"\", Category.Name, \"\",Recipe.PortionValue,"
    "Recipe.PortionUnit,Recipe.picture,Recipe.Selected, Recipe.SourceNum ";

}  // namespace

std::string fctRecipeListSQL() {
  return std::string(RecipeRowColumns) + "FROM (Recipe INNER JOIN Category ON Recipe.Category = Category.Code) ";
}

// The inner joins drop a recipe whose category, source or language row is missing, so such a
// recipe is never found by a search.
std::string fctRecipeSearchSQL() {
  return std::string(RecipeRowColumns) +
         "FROM Language INNER JOIN ((Recipe INNER JOIN Category ON Recipe.Category = Category.Code) "
         "INNER JOIN Source ON Recipe.SourceNum = Source.SourceNum) ON Language.Code = Recipe.Language ";
}

// Names are joined with single spaces: "Flour", Null, "Milk" gives "Flour Milk" before
// normalising.
std::string fctGetIngredientText(long code) {
  jet::Recordset rs = gdbRecipes.OpenRecordset(
      "SELECT CodeRecipe,Name from DETAILS WHERE CodeRecipe =  " + std::to_string(code), jet::dbOpenSnapshot);
  std::string text;
  for (; !rs.Eof(); rs.MoveNext()) {
    const vb::Variant name = rs.Fields("Name").Value();
    if (!name.isNull()) text += " " + vb::CStr(name);
  }
  rs.Close();
  return fctNormalizeText(vb::Trim(text));
}

// MAX gives one row even for an empty table, with Null in it, so no end test is needed. A highest
// position of 41 gives 42. Nothing is reserved: two calls without an insert between them return
// the same number.
long fctNewDetailPosition() {
  jet::Recordset rs = gdbRecipes.OpenRecordset("SELECT MAX(Position)  as MaxDeComptuer from DETAILS",
                                               jet::dbOpenSnapshot);
  const vb::Variant max = rs.Fields(0).Value();
  rs.Close();
  return max.isNull() ? 1 : vb::CLng(max) + 1;
}

// The result starts as Null and is replaced only after a successful read, so a caller cannot tell
// a failed query from a missing line.
vb::Variant fctStoredLineAmount(long code, long position, LineAmount amount) {
  vb::Variant stored = vb::Variant::null();
  vb::resumeNext([&] {
    jet::Recordset rs = gdbRecipes.OpenRecordset(std::string("SELECT ") + (amount == LineAmount::Qty ? "Qty" : "QtyW") +
                                                     " FROM Details WHERE CodeRecipe = " + std::to_string(code) +
                                                     " AND Position = " + std::to_string(position),
                                                 jet::dbOpenSnapshot);
    if (!rs.Eof()) stored = rs.Fields(0).Value();
    rs.Close();
  });
  return stored;
}
