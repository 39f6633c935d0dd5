/*
 * Builds the plain text of a recipe from the database, and the display form of a procedure note.
 * fctRecipeToText reads the recipe row first, then adds keywords, ingredient lines and numbered
 * steps from the helpers, which run their own queries where they need more rows. Both public
 * functions cut a note at its end mark before they treat its paragraph marks.
 */
#include "data/recipe_text.h"

#include <vector>

#include "data/globals.h"
#include "data/photo_files.h"
#include "data/quantities.h"
#include "data/texts.h"
#include "data/window_services.h"
#include "platform/jet/dao.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace {

constexpr const char* ParagraphMark = "\u00B6";
constexpr const char* EndMark = "\u00A4";
const std::string CrLf = vb::vbCrLf;

std::string textOf(const vb::Variant& v) { return v.isNull() || v.isEmpty() ? std::string() : vb::CStr(v); }

// The text before the first end mark.
std::string beforeEndMark(const std::string& note) {
  // InStr counts from 1 and gives 0 when the mark is absent; the whole note is then kept.
  const long at = vb::InStr(note, EndMark);
  return at > 0 ? vb::Left(note, at - 1) : note;
}

// ",Pasta,Quick,(Italian),": free keywords bare, tree keywords in brackets;
// "" when the recipe has none.
std::string keywordList(long code) {
  // Driven by KeyDetails, so the keywords come in the order they were stored.
  jet::Recordset rs = gdbRecipes.OpenRecordset(
      "SELECT KeyDetails.CodeKey,Keyword.Name,KeyDetails.KeyName FROM KeyDetails LEFT JOIN Keyword ON "
      "Keyword.Code = KeyDetails.CodeKey WHERE KeyDetails.CodeRecipe=" +
          std::to_string(code) + ";",
      jet::dbOpenSnapshot);
  std::string list;
  for (; !rs.Eof(); rs.MoveNext()) {
    const vb::Variant free = rs.Fields("KeyName").Value();
    // A Null KeyName marks a tree keyword, whose name comes from the joined Keyword row.
    if (free.isNull())
      list += "(" + textOf(rs.Fields("Name").Value()) + "),";
    else
      list += textOf(free) + ",";
  }
  rs.Close();
  // The leading comma puts a comma on both sides of each keyword.
  return list.empty() ? list : "," + list;
}

std::string quantityText(double q) {
  // Display setting 1 selects fractions; any other value gives decimals.
  if (gintQuantityDisplay == 1) return fctQtyToFraction(q);
  std::string text = vb::formatNumber(q, "0.##");
  // The format "0.##" leaves a bare separator after a whole number: 2 gives "2.", shown as "2".
  if (!text.empty() && text.back() == vb::formatSettings().decimalSeparator) text.pop_back();
  return text;
}

// Stored quantities are per serving and are scaled up here: 0.25 with 4 servings shows as 1. The
// line is then amount, unit and name, with a blank after each part that is present.
std::string ingredientLines(long code, double servings) {
  jet::Recordset rs = gdbRecipes.OpenRecordset(
      "SELECT Details.Name As Ingredients, Details.Qty, Unit.Name As UnitName "
      "FROM Details LEFT JOIN Unit ON Details.Unit = Unit.Code "
      "Where (((Details.CodeRecipe) = " +
          std::to_string(code) + ")) ORDER BY Details.Position;",
      jet::dbOpenSnapshot);
  std::string lines;
  for (; !rs.Eof(); rs.MoveNext()) {
    const vb::Variant qty = rs.Fields("Qty").Value();
    const double q = (qty.isNull() ? 0.0 : vb::CDbl(qty)) * servings;
    std::string line;
    // A Null or zero quantity leaves the number out, as for "salt". With servings of 0 no line
    // shows an amount.
    if (q != 0) line += quantityText(q) + " ";
    const std::string unit = vb::Trim(textOf(rs.Fields("UnitName").Value()));
    if (!unit.empty()) line += unit + " ";
    line += textOf(rs.Fields("Ingredients").Value());
    lines += line + CrLf;
  }
  rs.Close();
  return lines;
}

// Numbered steps; empty paragraphs keep their number but give no line.
std::string procedureLines(const std::string& note) {
  std::string lines;
  // Cutting comes before splitting, so that text behind the end mark never becomes a step.
  const std::vector<std::string> paragraphs = vb::Split(beforeEndMark(note), ParagraphMark);
  // The number comes from the position in the note: "Mix¶¶Bake" gives "1. Mix" and "3. Bake".
  for (std::size_t i = 0; i < paragraphs.size(); ++i)
    if (!vb::Trim(paragraphs[i]).empty()) lines += std::to_string(i + 1) + ". " + paragraphs[i] + CrLf;
  return lines;
}

}  // namespace

// Outer joins: a recipe whose category, portion unit or line unit is
// missing (as a merge of received recipes can leave it) is still sent whole.
std::string fctRecipeToText(long code) {
  DefaultPointerAtEnd pointer;
  jet::Recordset recipe;
  // Only a failure to open this query is turned into "", the same answer as for an unknown code.
  try {
    recipe = gdbRecipes.OpenRecordset(
        "SELECT Recipe.Code as Code, Recipe.Name As RecipeName, Category.Name As CategoryName, "
        "Recipe.PortionValue, [PortionUnit].PortionUnit, Recipe.Note, Recipe.Picture "
        "FROM (Recipe LEFT JOIN Category ON Category.Code = Recipe.Category) LEFT JOIN [PortionUnit] ON "
        "Recipe.PortionUnit = [PortionUnit].Code WHERE Recipe.Code = " +
            std::to_string(code),
        jet::dbOpenSnapshot);
  } catch (const std::exception&) {
    return "";
  }
  if (recipe.Eof()) {
    recipe.Close();
    return "";
  }
  const std::string name = textOf(recipe.Fields("RecipeName").Value());
  const std::string categoryName = textOf(recipe.Fields("CategoryName").Value());
  // Only the first letter is raised: "desserts" becomes "Desserts".
  std::string category = vb::UCase(vb::Left(categoryName, 1)) + vb::Mid(categoryName, 2);
  const std::string keywords = keywordList(code);
  // Keywords, when there are any, take the place of the category name under the same label.
  if (!keywords.empty()) category = keywords;

  const vb::Variant portionValue = recipe.Fields("PortionValue").Value();
  // A Null portion value counts as 0, which also removes the amounts from the ingredient lines.
  const double servings = portionValue.isNull() ? 0.0 : vb::CDbl(portionValue);
  const vb::Variant note = recipe.Fields("Note").Value();
  const vb::Variant picture = recipe.Fields("Picture").Value();

  std::string text = vb::UCase(name) + CrLf + CrLf;
  text += fctGetText(1110) + ": " + category + CrLf + CrLf;
  text += fctGetText(1371) + " " + vb::CStr(servings) + " " + textOf(recipe.Fields("PortionUnit").Value()) +
          CrLf + CrLf;
  text += fctGetText(1309) + ": " + CrLf + CrLf;
  if (!picture.isNull()) {
    const std::string path = fctPhotoToSend(textOf(picture));
    // The path is handed over through the global. A recipe without a picture to send leaves the
    // earlier value in place.
    if (!path.empty()) gstrTextPicturePath = path;
  }
  recipe.Close();

  text += ingredientLines(code, servings) + CrLf;
  // A Null note drops the heading as well; an empty one that is not Null still prints it.
  if (!note.isNull()) text += "Procedure: " + CrLf + CrLf + procedureLines(textOf(note));
  return text + CrLf + CrLf;
}

std::string fctCleanNoteText(const std::string& note) {
  if (vb::Trim(note).empty()) return "";
  // The second Trim removes blanks that stood just before the end mark: "Mix ¤old" becomes "Mix".
  const std::string cut = vb::Trim(beforeEndMark(vb::Trim(note)));
  return vb::Trim(vb::Replace(cut, ParagraphMark, CrLf));
}
