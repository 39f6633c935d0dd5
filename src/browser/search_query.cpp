/*
 * Builds the SQL text of the recipe search and of the category list, and converts ingredient
 * criteria between typed text and rows of alternatives. The search condition starts from a fixed
 * selection on source and language, to which the name, ingredient and category terms are added in
 * turn. Each step looks at how the text ends to decide whether a separator is due, so the exact
 * blanks after WHERE and AND matter.
 */
#include "browser/search_query.h"

#include "data/list_queries.h"
#include "data/search_text.h"
#include "platform/jet/sql_text.h"
#include "platform/vb/strings.h"

namespace {

using jet::likeText;

// Ends in "AND " on purpose: appendSeparator recognises that ending and adds nothing when the
// first term is absent.
constexpr const char* SelectionCondition = "WHERE (((Source.Selected)=Yes) AND ((Language.Selected)=Yes)) AND ";

bool endsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

void cutEnd(std::string& s, const std::string& end) {
  if (endsWith(s, end)) s.erase(s.size() - end.size());
}

// Between two terms: nothing after the opening condition or a dangling AND.
void appendSeparator(std::string& s) {
  if (!endsWith(s, "WHERE ") && !endsWith(s, "AND ")) s += " AND ";
}

std::string joined(const std::vector<std::string>& parts, const std::string& separator) {
  std::string out;
  for (const auto& p : parts) out += (out.empty() ? "" : separator) + p;
  return out;
}

// optAny wins when both options are set. With neither, the term is empty and the name does not
// filter.
std::string nameTerm(const SearchCriteria& c) {
  const std::string& name = c.recipeName;
  if (c.optAny) {
    // A "?" makes the text the whole pattern (a name of exactly that shape).
    if (name.find('?') != std::string::npos) return "RECIPE.Name like \"" + likeText(name) + "\"";
    return "RECIPE.Name like \"*" + likeText(name) + "*\"";
  }
  if (c.optBegin) return "RECIPE.Name like \"" + likeText(name) + "*\"";
  return "";
}

// The groups are built term by term (rather than by pasting and cutting
// separators), so a comma or "or" inside a word stays part of its pattern.
// Terms after the first follow two blanks: " or  ", " and  ".
std::string wantedPart(const SearchCriteria& c) {
  // Words of one row are alternatives, and every row must be met: {egg, milk} and {flour} ask for
  // egg or milk, and also for flour. The brackets keep the "or" from reaching into the next group.
  std::vector<std::string> groups;
  for (const auto& row : c.wanted) {
    std::vector<std::string> terms;
    for (const auto& cell : row) {
      const std::string word = vb::Trim(cell);
      if (!word.empty()) terms.push_back("Ingredients like \"*" + likeText(word) + "*\"");
    }
    if (!terms.empty()) groups.push_back("(" + joined(terms, " or  ") + ")");
  }
  return joined(groups, " AND ");
}

std::string unwantedPart(const SearchCriteria& c) {
  // Joined by "and", so one unwanted word is enough to exclude a recipe.
  std::vector<std::string> terms;
  for (const auto& cell : c.unwanted) {
    if (!cell.empty()) terms.push_back("Not Ingredients like \"*" + likeText(cell) + "*\"");
  }
  return terms.empty() ? "" : "(" + joined(terms, " and  ") + ")";
}

}  // namespace

std::string fctBuildSearchWhere(const SearchCriteria& c) {
  std::string s = SelectionCondition;
  if (!vb::Trim(c.recipeName).empty()) s += nameTerm(c);
  appendSeparator(s);
  if (!c.wanted.empty() || !c.unwanted.empty()) s += fctBuildIngredientClause(c);
  appendSeparator(s);
  if (c.categoryOn) {
    const auto& p = c.categoryParts;
    if (!p[0].empty() || !p[1].empty() || !p[2].empty())
      s += fctBuildCategoryNameFilter(p);
    else
      s += "RECIPE.Category = CATEGORY.Code ";  // the join condition: filters nothing
  }
  // Removes the separator left when the last terms are absent. With no criteria at all the text
  // still ends in the selection's own "AND ", and cutting it leaves just the selection.
  cutEnd(s, "WHERE ");
  cutEnd(s, "AND ");
  return s;
}

std::string fctBuildSearchSQL(const SearchCriteria& criteria) {
  return fctRecipeSearchSQL() + fctBuildSearchWhere(criteria) + " ORDER BY RECIPE.Name ASC";
}

std::string fctBuildIngredientClause(const SearchCriteria& c) {
  // Lower-cased as a whole, keywords and field names included, which Jet reads without regard to
  // case.
  const std::string w = c.wantedOn ? vb::LCase(wantedPart(c)) : "";
  const std::string u = c.unwantedOn ? vb::LCase(unwantedPart(c)) : "";
  std::vector<std::string> parts;
  for (const auto* part : {&w, &u}) {
    if (!part->empty()) parts.push_back(*part);
  }
  return joined(parts, " and ");
}

// At least one part must be filled, otherwise the result is "()", which is not valid SQL; the
// callers here test that first. The parts may match in any order: "soup" and "cold" find both
// "Cold soup" and "Soup, cold".
std::string fctBuildCategoryNameFilter(const std::array<std::string, 3>& parts) {
  std::string s = "(";
  bool first = true;
  for (const auto& part : parts) {
    if (part.empty()) continue;
    s += first ? "  " : "  AND ";
    s += "Category.Name like \"*" + likeText(part) + "*\"";
    first = false;
  }
  return s + ")";
}

std::string fctBuildCategorySQL(int mode, const std::array<std::string, 3>& parts) {
  std::string s =
      "SELECT Category.Code, Category.Selected, Category.Name "
      " FROM Language INNER JOIN Category ON Language.Code = Category.Language "
      " WHERE (((Category.Used)=Yes) AND ((Language.Selected)=Yes)) ";
  // The name parts count only in mode 2; in other modes they are ignored.
  if (mode == 2 && (!parts[0].empty() || !parts[1].empty() || !parts[2].empty()))
    s += " AND " + fctBuildCategoryNameFilter(parts);
  return s + " ORDER BY NAME ASC";
}

std::vector<IngredientRow> ingredientTextToRows(const std::string& text) {
  std::vector<IngredientRow> rows;
  const std::string lower = vb::LCase(vb::Trim(text));
  if (lower.empty()) return rows;
  for (const auto& piece : vb::Split(lower, ",")) {
    IngredientRow row;
    const auto alternatives = vb::Split(piece, " or ");
    // Commas separate rows and " or " separates cells: "Egg or Milk, flour" gives one row with egg
    // and milk and one with flour. Alternatives beyond the row's size are dropped, and unused
    // cells stay empty.
    for (std::size_t i = 0; i < alternatives.size() && i < row.size(); ++i)
      row[i] = fctNormalizeSearchText(alternatives[i]);
    rows.push_back(row);
  }
  return rows;
}

// The way back from rows to text: {egg, milk} and {flour} give "egg or milk, flour". Blank cells
// and rows without words are left out, so no stray separators appear.
std::string ingredientRowsToText(const std::vector<IngredientRow>& rows) {
  std::vector<std::string> texts;
  for (const auto& row : rows) {
    std::vector<std::string> words;
    for (const auto& cell : row) {
      const std::string word = vb::Trim(cell);
      if (!word.empty()) words.push_back(word);
    }
    if (!words.empty()) texts.push_back(joined(words, " or "));
  }
  return vb::LCase(joined(texts, ", "));
}
