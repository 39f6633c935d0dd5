// The search statement over 50,000 generated recipes, without the windows:
// two wanted ingredients (one with an alternative) and one unwanted word.

#include <benchmark/benchmark.h>

#include "browser/search_query.h"
#include "data/globals.h"
#include "platform/jet/dao.h"
#include "search_database_gen.h"

namespace {

SearchCriteria benchCriteria() {
  SearchCriteria c;
  c.wantedOn = true;
  c.wanted = ingredientTextToRows("tomato, basil or parsley");
  c.unwantedOn = true;
  c.unwanted = {"garlic"};
  return c;
}

// The statement built and run, every row read as the recipe list reads it.
void BM_SearchStatement(benchmark::State& state) {
  static GeneratedSearchDatabase db(50000);  // built once for every run
  long found = 0;
  for (auto _ : state) {
    auto rs = gdbRecipes.OpenRecordset(fctBuildSearchSQL(benchCriteria()), jet::dbOpenDynaset);
    found = rs.RecordCount();
    for (; !rs.Eof(); rs.MoveNext()) benchmark::DoNotOptimize(rs.Fields(1).Value());
    rs.Close();
  }
  state.counters["recipes found"] = static_cast<double>(found);
}
BENCHMARK(BM_SearchStatement)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
