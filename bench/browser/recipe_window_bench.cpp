// The recipe window over the generated database (50,000 recipes, 500,000
// lines), beside raw sqlite3 doing the same reads: opening the database and
// loading the window (list, basket and the first recipe), and showing one
// recipe.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench_database.h"
#include "browser/fmRecipe2.h"
#include "compare.h"
#include "data/connection.h"
#include "data/globals.h"
#include "platform/forms/testing.h"
#include "platform/jet/dao.h"

namespace {

constexpr const char* kRawRecipe =
    "SELECT Recipe.Name, Category.Name, Recipe.PortionValue, Recipe.PortionUnit, Recipe.Note, Recipe.Language, "
    "Recipe.Ingredients, PortionUnit.PortionUnit, Recipe.Picture, Recipe.SourceNum, Source.Source "
    "FROM Recipe INNER JOIN Category ON Recipe.Category = Category.Code INNER JOIN PortionUnit ON "
    "Recipe.PortionUnit = PortionUnit.Code INNER JOIN Source ON Recipe.SourceNum = Source.SourceNum "
    "WHERE Recipe.Code = ?1";
constexpr const char* kRawLines =
    "SELECT Details.Qty, Unit.Name, Details.Name, Details.Unit, Details.Position FROM Details LEFT JOIN Unit ON "
    "Details.Unit = Unit.Code WHERE Details.CodeRecipe = ?1 ORDER BY Details.Position";
constexpr const char* kRawList =
    "SELECT Recipe.Code, Recipe.Name, Recipe.Category, '', Category.Name, '', Recipe.PortionValue, "
    "Recipe.PortionUnit, Recipe.Picture, Recipe.Selected, Recipe.SourceNum FROM Recipe INNER JOIN Category ON "
    "Recipe.Category = Category.Code ORDER BY Recipe.Name";
constexpr const char* kRawBasket =
    "SELECT Recipe.Code, Recipe.Name, Recipe.Category, '', Category.Name, '', Recipe.PortionValue, "
    "Recipe.PortionUnit, Recipe.Picture, Recipe.Selected, Recipe.SourceNum FROM Recipe INNER JOIN Category ON "
    "Recipe.Category = Category.Code WHERE Recipe.Selected = -1 ORDER BY Recipe.Name";

// The generated database with a few recipes in the basket.
class BasketDatabase {
 public:
  BasketDatabase() { gdbRecipes.Execute("UPDATE Recipe SET Selected = Yes WHERE Code < 40"); }
  std::string path() const { return gstrDatabasePath + gstrDatabaseName; }

 private:
  bench::OpenBenchDatabase db_;
};

void BM_OpenDatabaseAndLoadRecipeWindow(benchmark::State& state) {
  BasketDatabase db;
  vb::test::Fakes fakes;
  fakes.msgbox.expectAny();  // no nutrient database here
  gdbRecipes.Close();
  long listed = 0;
  bench::compare(
      state,
      [&] {
        gblnDatabaseOpen = false;
        if (!fctOpenDatabase()) state.SkipWithError("the open failed");
        vb::form<fmRecipe2>().Show();
        listed = glngListCount;
        vb::releaseAll();
        gdbRecipes.Close();
        fakes.msgbox.clear();
        fakes.msgbox.expectAny();
      },
      [&] {
        sqlite3* raw = bench::openRaw(db.path());
        benchmark::DoNotOptimize(bench::rawQuery(raw, "SELECT count(*) FROM sqlite_master"));
        benchmark::DoNotOptimize(bench::rawQuery(raw, kRawBasket));
        benchmark::DoNotOptimize(bench::rawQuery(raw, kRawList));
        benchmark::DoNotOptimize(bench::rawQuery(raw, kRawRecipe, bench::kFirstCode));
        benchmark::DoNotOptimize(bench::rawQuery(raw, kRawLines, bench::kFirstCode));
        sqlite3_close(raw);
      });
  state.counters["recipes listed"] = static_cast<double>(listed);
}
BENCHMARK(BM_OpenDatabaseAndLoadRecipeWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_ShowRecipe(benchmark::State& state) {
  BasketDatabase db;
  vb::test::Fakes fakes;
  fmRecipe2& window = vb::form<fmRecipe2>();
  window.Show();
  sqlite3* raw = bench::openRaw(db.path());
  long code = bench::kFirstCode;
  bench::compare(
      state,
      [&] {
        code = bench::kFirstCode + (code - bench::kFirstCode + 7919) % bench::kRecipes;
        glngCurrentRecipeCode = code;
        window.subShowIngredients(glngCurrentRecipeCode);
      },
      [&] {
        benchmark::DoNotOptimize(bench::rawQuery(raw, kRawRecipe, code));
        benchmark::DoNotOptimize(bench::rawQuery(raw, kRawLines, code));
      });
  sqlite3_close(raw);
  vb::releaseAll();
}
BENCHMARK(BM_ShowRecipe)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
