/*
 * Makes the chef and language numbers of recipes name rows that exist in gdbRecipes. The two
 * look-ups test a number with a query and fall back step by step, while fctGiveChefZeroToChefless
 * mends all stored recipes at once.
 */
#include "data/recipe_references.h"

#include <string>

#include "data/code_table_schema.h"
#include "data/globals.h"
#include "data/reference_lists.h"
#include "platform/jet/dao.h"
#include "platform/vb/convert.h"

namespace {

// Null means either no row or a Null in the first column.
vb::Variant firstValue(const std::string& sql) {
  jet::Recordset rs = gdbRecipes.OpenRecordset(sql, jet::dbOpenSnapshot);
  vb::Variant v = rs.Eof() ? vb::Variant::null() : rs.Fields(0).Value();
  rs.Close();
  return v;
}

bool isLanguage(long code) { return anyRow("SELECT Code FROM Language WHERE Code = " + std::to_string(code)); }

// Recipes without a row for their chef (a Null chef joins no row either).
constexpr const char* Chefless = "Recipe LEFT JOIN Source ON Recipe.SourceNum = Source.SourceNum";

}  // namespace

long fctChefHereOrZero(const vb::Variant& number) {
  if (!number.isNull()) {
    const long chef = vb::CLng(number);
    // Number 0 skips the look-up, because the call below both finds and adds its row.
    if (chef != 0 && anyRow("SELECT SourceNum FROM Source WHERE SourceNum = " + std::to_string(chef))) return chef;
  }
  return fctFindOrAddChefZero();
}

long fctLanguageHereOrDefault(const vb::Variant& code) {
  if (!code.isNull() && isLanguage(vb::CLng(code))) return vb::CLng(code);
  if (isLanguage(glngDefaultLanguage)) return glngDefaultLanguage;
  // Min over an empty table still gives one row, holding Null, hence the test below.
  const vb::Variant lowest = firstValue("SELECT Min(Code) FROM Language");
  return lowest.isNull() ? -1 : vb::CLng(lowest);
}

long fctGiveChefZeroToChefless() {
  const long chefless =
      vb::CLng(firstValue(std::string("SELECT Count(*) FROM ") + Chefless + " WHERE Source.SourceNum Is Null"));
  if (chefless == 0) return 0;
  // Adding the row first already mends recipes that hold 0, so the UPDATE no longer matches them,
  // though they are in the count.
  fctFindOrAddChefZero();
  gdbRecipes.Execute(std::string("UPDATE ") + Chefless + " SET Recipe.SourceNum = 0 WHERE Source.SourceNum Is Null",
                     jet::dbFailOnError);
  return chefless;
}
