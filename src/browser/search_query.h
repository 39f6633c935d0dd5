#pragma once
// The search statement built from the search window's criteria: the WHERE
// clause over recipe name, ingredients and category, the category list
// statement, and the conversions between the ingredient text ("a or b, c")
// and the rows of the wanted-ingredient grid. Pure text building: the window
// gathers its controls into SearchCriteria.

#include <array>
#include <string>
#include <vector>

// One required ingredient: up to three alternatives ("" where none).
using IngredientRow = std::array<std::string, 3>;

struct SearchCriteria {
  std::string recipeName;  // used when its trimmed text is not empty
  bool optAny = true;      // the name matches anywhere
  bool optBegin = false;   // the name matches at its beginning
  bool wantedOn = false;   // ChkWanted
  std::vector<IngredientRow> wanted;
  bool unwantedOn = false;  // ChkUnwanted
  std::vector<std::string> unwanted;
  bool categoryOn = false;  // ChkCategory
  std::array<std::string, 3> categoryParts;
};

// "WHERE (((Source.Selected)=Yes) AND ((Language.Selected)=Yes)) " and the
// name, ingredient and category terms, joined by AND.
std::string fctBuildSearchWhere(const SearchCriteria& criteria);
// fctRecipeSearchSQL & WHERE & " ORDER BY RECIPE.Name ASC".
std::string fctBuildSearchSQL(const SearchCriteria& criteria);
// Wanted rows as OR groups joined by AND, then the unwanted words as
// NOT terms, lower-cased; "" when there is no term.
std::string fctBuildIngredientClause(const SearchCriteria& criteria);
// "(" and a Like term per non-empty part, ANDed, and ")"; callers use it
// only when some part is not empty.
std::string fctBuildCategoryNameFilter(const std::array<std::string, 3>& parts);

// The category list: every used category of the selected languages (mode 1),
// or only those matching the name parts (mode 2, when one is not empty).
std::string fctBuildCategorySQL(int mode, const std::array<std::string, 3>& parts);

// "tomato, basil or parsley" -> {tomato}, {basil, parsley}: one row per
// comma-separated piece (an empty piece gives an empty row), its first three
// alternatives, each normalised as the stored search text is.
std::vector<IngredientRow> ingredientTextToRows(const std::string& text);
// The rows back to text: each row's alternatives joined by " or ", the rows
// with text joined by ", ".
std::string ingredientRowsToText(const std::vector<IngredientRow>& rows);
