#pragma once
// A small recipe database for the search: recipes chosen so that each search
// term of the tests selects a known set, opened as gdbRecipes in a folder of
// its own, with the database path globals pointing at it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/globals.h"
#include "data/fixtures/fixtures.h"
#include "platform/jet/dao.h"
#include "platform/vb/convert.h"
#include "starter_rows.h"

namespace search_test {

// Starter category codes (English from 1, French from 21; the empty one first).
inline constexpr long Soups = 3, Salads = 4, MainDishes = 5, Desserts = 7, Beverages = 9, Sauces = 10;
inline constexpr long Soupes = 23;

struct RecipeRow {
  long code;
  const char* name;
  long category;
  const char* ingredients;
  long language = 1;
  long source = 1;
};

inline const std::vector<RecipeRow>& recipeRows() {
  static const std::vector<RecipeRow> rows = {
      {11, "Cake", Desserts, "flour butter sugar eggs"},
      {12, "Coke", Beverages, "cola ice"},
      {13, "Cheesecake", Desserts, "cream cheese sugar"},
      {14, "Tomato soup", Soups, "tomato basil onion"},
      {15, "Tomato salad", Salads, "tomato parsley olive oil", 1, 0},
      {16, "Pesto", Sauces, "basil garlic pine nuts"},
      {17, "Grandma's \"best\" stew", MainDishes, "beef carrot"},
      {18, "Soup [quick]", Soups, "onion"},
      {19, "No. #1 burger", MainDishes, "beef bun"},
      {20, "Soupe à l'oignon", Soupes, "oignon", 2},
      {21, "Kuchen", 41, "mehl", 3},
  };
  return rows;
}

inline void insertRecipe(const jet::Database& db, const RecipeRow& r) {
  schema::insertRow(db, "Recipe",
                    {{"Code", r.code},
                     {"Name", r.name},
                     {"Category", r.category},
                     {"PortionValue", 4.0},
                     {"PortionUnit", schema::emptyPortionUnitCode(r.language)},
                     {"Ingredients", r.ingredients},
                     {"Language", vb::Variant::byte(static_cast<uint8_t>(r.language))},
                     {"Selected", false},
                     {"SourceNum", r.source}});
}

// A fresh folder per test holding Recipes.cmc, open as gdbRecipes.
class SearchDatabase {
 public:
  SearchDatabase() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = std::filesystem::temp_directory_path() /
              ("cookvault-search-" + std::to_string(::getpid()) + "-" + info->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    gstrDatabasePath = folder_.string() + "/";
    gstrDatabaseName = "Recipes.cmc";
    gdbRecipes = fixtures::createRecipeDatabase(gstrDatabasePath + gstrDatabaseName, schema::Version::V200);
    for (const auto& r : recipeRows()) insertRecipe(gdbRecipes, r);
    gblnDatabaseOpen = true;
  }
  ~SearchDatabase() {
    gdbRecipes.Close();
    gdbRecipes = jet::Database();
    gblnDatabaseOpen = false;
    std::filesystem::remove_all(folder_);
  }
  SearchDatabase(const SearchDatabase&) = delete;
  SearchDatabase& operator=(const SearchDatabase&) = delete;

  const std::filesystem::path& folder() const { return folder_; }

  // Column `index` of every row of `sql`, in order; Null reads "". Recipe
  // rows hold the name at 1, category rows at 2.
  static std::vector<std::string> column(const std::string& sql, int index = 1) {
    std::vector<std::string> out;
    auto rs = gdbRecipes.OpenRecordset(sql, jet::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
      const vb::Variant v = rs.Fields(index).Value();
      out.push_back(v.isNull() ? "" : vb::CStr(v));
    }
    rs.Close();
    return out;
  }

 private:
  std::filesystem::path folder_;
};

}  // namespace search_test
