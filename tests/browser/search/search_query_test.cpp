/*
 * Checks how search criteria become SQL, both as exact text and by the recipes the engine then
 * finds. Small builders make the criteria, cases() pairs them with the expected clause and names,
 * and one test runs the whole table over the database of search_database.h. Further tests switch
 * languages and chefs off and list the categories. The last two need no database: they cover the
 * conversion between typed ingredients and rows, and the escaping of text for Like.
 */
#include "browser/search_query.h"

#include <gtest/gtest.h>

#include "platform/jet/sql_text.h"
#include "search_database.h"

namespace {

using search_test::SearchDatabase;
using Names = std::vector<std::string>;

// Every expected clause starts with this, even without criteria. The trailing space counts,
// because the text is compared exactly and further terms are joined straight on.
const std::string Selection = "WHERE (((Source.Selected)=Yes) AND ((Language.Selected)=Yes)) ";

// Sets exactly one of the two match options: anywhere in the name by default, or at its beginning.
SearchCriteria named(const std::string& name, bool begin = false) {
  SearchCriteria c;
  c.recipeName = name;
  c.optAny = !begin;
  c.optBegin = begin;
  return c;
}

// The text goes through the same conversion that the IngredientText test covers, so these cases
// depend on its splitting and lower-casing.
SearchCriteria wanted(const std::string& text) {
  SearchCriteria c;
  c.wantedOn = true;
  c.wanted = ingredientTextToRows(text);
  return c;
}

// Takes the criteria by value and returns them, so it can be laid over wanted() to combine both
// conditions.
SearchCriteria withUnwanted(SearchCriteria c, std::vector<std::string> words) {
  c.unwantedOn = true;
  c.unwanted = std::move(words);
  return c;
}

SearchCriteria category(std::array<std::string, 3> parts) {
  SearchCriteria c;
  c.categoryOn = true;
  c.categoryParts = std::move(parts);
  return c;
}

struct Case {
  const char* what;
  SearchCriteria criteria;
  std::string where;
  Names recipes;  // in name order
};

// Ten of the eleven rows; Kuchen, the only one in language 3, is not found even without criteria.
const Names AllSelected = {"Cake",         "Cheesecake",  "Coke",       "Grandma's \"best\" stew",
                           "No. #1 burger", "Pesto",       "Soup [quick]", "Soupe à l'oignon",
                           "Tomato salad", "Tomato soup"};

std::vector<Case> cases() {
  // The name fits three soups, but Soupe à l'oignon holds "oignon" and not "onion", so two remain.
  // The typed "Onion" is expected in lower case in the clause.
  SearchCriteria everything = named("soup");
  everything.wantedOn = true;
  everything.wanted = ingredientTextToRows("Onion");
  everything.categoryOn = true;
  everything.categoryParts = {"", "sou", ""};
  return {
      {"no criteria", SearchCriteria{}, Selection, AllSelected},
      {"name anywhere", named("cake"), Selection + "AND RECIPE.Name like \"*cake*\" ", {"Cake", "Cheesecake"}},
      {"question mark: whole-name pattern", named("c?ke"), Selection + "AND RECIPE.Name like \"c?ke\" ",
       {"Cake", "Coke"}},
      {"name beginning", named("tomato", true), Selection + "AND RECIPE.Name like \"tomato*\" ",
       {"Tomato salad", "Tomato soup"}},
      {"blank name", named("   "), Selection, AllSelected},
      {"typed double quote", named("\"best\""), Selection + "AND RECIPE.Name like \"*\"\"best\"\"*\" ",
       {"Grandma's \"best\" stew"}},
      {"typed bracket", named("[quick"), Selection + "AND RECIPE.Name like \"*[[]quick*\" ", {"Soup [quick]"}},
      {"typed hash", named("#1"), Selection + "AND RECIPE.Name like \"*[#]1*\" ", {"No. #1 burger"}},
      {"two wanted groups", wanted("tomato, basil or parsley"),
       Selection + "AND (ingredients like \"*tomato*\") and (ingredients like \"*basil*\" or  "
                   "ingredients like \"*parsley*\") ",
       {"Tomato salad", "Tomato soup"}},
      {"trailing comma gives no empty group", wanted("tomato,"), Selection + "AND (ingredients like \"*tomato*\") ",
       {"Tomato salad", "Tomato soup"}},
      {"wanted and unwanted", withUnwanted(wanted("basil"), {"garlic", "", "Pine"}),
       Selection + "AND (ingredients like \"*basil*\") and (not ingredients like \"*garlic*\" and  "
                   "not ingredients like \"*pine*\") ",
       {"Tomato soup"}},
      {"unwanted rows all empty", withUnwanted(SearchCriteria{}, {"", ""}), Selection, AllSelected},
      {"unwanted alone", withUnwanted(SearchCriteria{}, {"beef"}),
       Selection + "AND (not ingredients like \"*beef*\") ",
       {"Cake", "Cheesecake", "Coke", "Pesto", "Soup [quick]", "Soupe à l'oignon", "Tomato salad", "Tomato soup"}},
      {"unwanted rows while unticked", [] {
         auto c = withUnwanted(SearchCriteria{}, {"beef"});
         // The words stay filled in while the option is off, so the clause must follow the flag
         // and not the presence of rows.
         c.unwantedOn = false;
         return c;
       }(),
       Selection, AllSelected},
      {"category boxes empty: join term only", category({"", "", ""}),
       Selection + "AND RECIPE.Category = CATEGORY.Code ", AllSelected},
      {"category parts ANDed", category({"sou", "", "p"}),
       Selection + "AND (  Category.Name like \"*sou*\"  AND Category.Name like \"*p*\")",
       {"Soup [quick]", "Soupe à l'oignon", "Tomato soup"}},
      {"typed quote in a category", category({"a\"b", "", ""}),
       Selection + "AND (  Category.Name like \"*a\"\"b*\")", {}},
      {"every criterion", everything,
       Selection + "AND RECIPE.Name like \"*soup*\" AND (ingredients like \"*onion*\") AND "
                   "(  Category.Name like \"*sou*\")",
       {"Soup [quick]", "Tomato soup"}},
  };
}

class SearchQuery : public ::testing::Test {
 protected:
  // Built anew for each test, so languages and chefs switched off in one test are selected again
  // in the next.
  SearchDatabase db;
};

// Each clause, as text and as run by the engine over the small database.
TEST_F(SearchQuery, GoldenWhereClausesFindTheExpectedRecipes) {
  for (const auto& c : cases()) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(fctBuildSearchWhere(c.criteria), c.where);
    Names found;
    // SQL that the engine rejects ends the test here; a wrong clause text above only records a
    // failure and lets the query run.
    ASSERT_NO_THROW(found = SearchDatabase::column(fctBuildSearchSQL(c.criteria)));
    EXPECT_EQ(found, c.recipes);
  }
}

TEST_F(SearchQuery, OnlySelectedLanguagesAndChefsTakePart) {
  // Source 0 belongs to Tomato salad alone and language 2 to Soupe à l'oignon alone. Both names
  // contain an "o", so they are missing below only because of these two updates.
  gdbRecipes.Execute("UPDATE Source SET Selected = No WHERE SourceNum = 0");
  gdbRecipes.Execute("UPDATE Language SET Selected = No WHERE Code = 2");
  const Names found = SearchDatabase::column(fctBuildSearchSQL(named("o")));
  EXPECT_EQ(found, (Names{"Coke", "No. #1 burger", "Pesto", "Soup [quick]", "Tomato soup"}));
}

TEST_F(SearchQuery, CategoryListFollowsModeAndSelectedLanguages) {
  const std::array<std::string, 3> sou = {"sou", "", ""};
  EXPECT_EQ(SearchDatabase::column(fctBuildCategorySQL(2, sou), 2), (Names{"Soupes", "Soups"}));
  // Mode 1 ignores the typed parts and lists every category of the selected languages; mode 2
  // filters by them.
  const Names all = SearchDatabase::column(fctBuildCategorySQL(1, sou), 2);
  EXPECT_EQ(all.size(), 22u);  // both used languages: the empty entry and ten names each
  gdbRecipes.Execute("UPDATE Language SET Selected = No WHERE Code = 2");
  EXPECT_EQ(SearchDatabase::column(fctBuildCategorySQL(2, sou), 2), (Names{"Soups"}));
  // Blank parts filter nothing in mode 2, which leaves the eleven entries of the one language
  // still selected.
  EXPECT_EQ(SearchDatabase::column(fctBuildCategorySQL(2, {"", "", ""}), 2).size(), 11u);
}

// A comma starts a new row and "or" fills the next of its three places. The way back is no exact
// inverse: a fourth alternative is dropped, and so are the empty rows that a stray comma leaves.
TEST(IngredientText, TextToRowsAndBack) {
  struct Row {
    const char* text;
    std::vector<IngredientRow> rows;
    const char* back;
  };
  const Row table[] = {
      {"Tomato, Basil or Parsley", {{"tomato", "", ""}, {"basil", "parsley", ""}}, "tomato, basil or parsley"},
      {"olive oil or oil, salt", {{"olive oil", "oil", ""}, {"salt", "", ""}}, "olive oil or oil, salt"},
      {"a or b or c or d", {{"a", "b", "c"}}, "a or b or c"},
      {"tomato,", {{"tomato", "", ""}, {"", "", ""}}, "tomato"},
      {",tomato", {{"", "", ""}, {"tomato", "", ""}}, "tomato"},
      // Typed words follow the stored search text's rules.
      {"Crème-Fraîche,  Pepper  ", {{"crème fraîche", "", ""}, {"pepper", "", ""}}, "crème fraîche, pepper"},
      {"   ", {}, ""},
  };
  for (const auto& r : table) {
    SCOPED_TRACE(r.text);
    const auto rows = ingredientTextToRows(r.text);
    EXPECT_EQ(rows, r.rows);
    EXPECT_EQ(ingredientRowsToText(rows), r.back);
  }
  // Rows filled in by hand may have gaps, spaces and capitals: empty places are skipped, the rest
  // is trimmed and put in lower case.
  EXPECT_EQ(ingredientRowsToText({{"", "oil", " butter "}, {"", "", ""}, {"Salt", "", ""}}), "oil or butter, salt");
}

TEST(LikeText, EscapesOnlyWhatIsNotAWildcard) {
  // The quote is doubled, and [ and # are put in brackets to stand for themselves. A lone ] needs
  // nothing, and * and ? stay usable as wildcards.
  EXPECT_EQ(jet::likeText("a\"b[c]#d*e?f"), "a\"\"b[[]c][#]d*e?f");
}

}  // namespace
