// The recipe document: the current recipe or the basket, one recipe after
// the other, each in one of three page styles.


#include "data/globals.h"
#include "data/texts.h"
#include "data/window_services.h"
#include "platform/jet/dao.h"
#include "platform/vb/onerror.h"
#include "printing/document_text.h"
#include "printing/fmPreview.h"
#include "printing/recipe_values.h"

using printing::cellText;

bool fmPreview::functionPrintSingleMultipleDocument(long& code) {
  // Only the current recipe (1) and the basket (2) name recipes to print.
  if (gintProcessChoice != 1 && gintProcessChoice != 2) return false;
  std::string sql =
      "SELECT Recipe.Code, Recipe.Name , Category.Name , Recipe.PortionValue , Recipe.PortionUnit, Recipe.Note,  "
      "Recipe.Language, Recipe.Ingredients, PortionUnit.PortionUnit,Recipe.Picture,Recipe.CookingTime, "
      "Recipe.PreparationTime "
      // Outer joins: a recipe whose category or portion unit is missing still
      // prints, with empty text there.
      "FROM (Recipe LEFT JOIN Category ON Recipe.Category = Category.Code) LEFT JOIN PortionUnit ON "
      "Recipe.PortionUnit = PortionUnit.Code ";
  if (gintProcessChoice == 1) sql += "WHERE Recipe.Code =" + std::to_string(code) + " ORDER BY Recipe.name ASC";
  if (gintProcessChoice == 2) sql += "WHERE Recipe.Selected = YES ORDER BY Recipe.name ASC ";
  jet::Recordset recipes = gdbRecipes.OpenRecordset(sql, jet::dbOpenSnapshot);

  subStartDocument(1, 2, 0);
  printing::RecipeValues r;
  vb::resumeNext([&] { recipes.MoveFirst(); });
  while (!recipes.Eof()) {
    // Values whose reading fails keep what they held.
    vb::resumeNext([&] { r.code = vb::CLng(recipes.Fields("Code").Value()); });
    vb::resumeNext([&] { r.name = cellText(recipes.Fields("RECIPE.Name").Value()); });
    vb::resumeNext([&] { r.category = cellText(recipes.Fields("CATEGORY.Name").Value()); });
    vb::resumeNext([&] { r.preparation = cellText(recipes.Fields("PreparationTime").Value()); });
    vb::resumeNext([&] { r.cooking = cellText(recipes.Fields("CookingTime").Value()); });
    vb::resumeNext([&] { r.servings = cellText(recipes.Fields("PortionValue").Value()); });
    vb::resumeNext([&] { r.portionUnit = cellText(recipes.Fields("PortionUnit.PortionUnit").Value()); });
    vb::resumeNext([&] { r.note = cellText(recipes.Fields("Note").Value()); });
    vb::resumeNext([&] {
      const std::string picture = vb::Trim(cellText(recipes.Fields("Picture").Value()));
      r.picture = !picture.empty() && fctFileExists(gstrProgramPath + "Photos/" + picture) ? picture : std::string();
    });
    subPrintRecipe(r);
    recipes.MoveNext();
    if (gintProcessChoice == 2 && !recipes.Eof()) vsPrinter1.NewPage();
  }
  subEndDocument();
  vb::resumeNext([&] { recipes.Close(); });
  return true;
}
