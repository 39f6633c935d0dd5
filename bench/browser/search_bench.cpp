// The search statement over the generated database, without the windows,
// beside raw sqlite3 doing the same reads: two wanted ingredients, every
// row read as the recipe list reads it.

#include <benchmark/benchmark.h>

#include "bench_database.h"
#include "browser/search_query.h"
#include "compare.h"
#include "data/globals.h"
#include "platform/jet/dao.h"

namespace {

constexpr const char* kRawSearch =
    "SELECT Recipe.Code, Recipe.Name, Recipe.Category, '', Category.Name, '', Recipe.PortionValue, "
    "Recipe.PortionUnit, Recipe.Picture, Recipe.Selected, Recipe.SourceNum "
    "FROM Language INNER JOIN Recipe ON Language.Code = Recipe.Language INNER JOIN Category ON "
    "Recipe.Category = Category.Code INNER JOIN Source ON Recipe.SourceNum = Source.SourceNum "
    "WHERE Source.Selected = -1 AND Language.Selected = -1 AND Recipe.Ingredients LIKE '%tomato%' "
    "AND Recipe.Ingredients LIKE '%basil%' ORDER BY Recipe.Name";

void BM_SearchTwoIngredients(benchmark::State& state) {
  static bench::OpenBenchDatabase db;  // copied once for every run
  SearchCriteria criteria;
  criteria.wantedOn = true;
  criteria.wanted = ingredientTextToRows("tomato, basil");
  const std::string sql = fctBuildSearchSQL(criteria);
  sqlite3* raw = bench::openRaw(gstrDatabasePath + gstrDatabaseName);
  long found = 0;
  bench::compare(
      state,
      [&] {
        auto rs = gdbRecipes.OpenRecordset(sql, jet::dbOpenDynaset);
        found = 0;
        for (; !rs.Eof(); rs.MoveNext(), ++found)
          for (int i = 0; i < 11; ++i) benchmark::DoNotOptimize(rs.Fields(i).Value());
        rs.Close();
      },
      [&] { benchmark::DoNotOptimize(bench::rawQuery(raw, kRawSearch)); });
  sqlite3_close(raw);
  state.counters["recipes found"] = static_cast<double>(found);
}
BENCHMARK(BM_SearchTwoIngredients)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
