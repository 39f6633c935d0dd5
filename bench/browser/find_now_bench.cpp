// Find Now in the search window over the generated database (50,000 recipes): from the
// click to the recipe window's list filled and counted. Two wanted
// ingredients (one with an alternative) and one unwanted word.

#include <benchmark/benchmark.h>

#include "bench_database.h"

#include "browser/fmRecipe2.h"
#include "browser/fmSearch.h"
#include "data/globals.h"
#include "platform/forms/testing.h"
#include "platform/jet/dao.h"
#include "starter_rows.h"

namespace {

void BM_FindNow(benchmark::State& state) {
  // Built once: the benchmark runs this function several times.
  static const bool ready = [] {
    static bench::OpenBenchDatabase db;
    gdbRecipes.Execute("DELETE FROM UNWANTED");
    schema::insertRow(gdbRecipes, "UNWANTED", {{"Unwanted", "garlic"}});
    return true;
  }();
  (void)ready;
  vb::test::Fakes fakes;
  vb::form<fmRecipe2>().Show();
  fmSearch& search = vb::form<fmSearch>();
  search.Show();
  search.ChkUnwanted.setValue(vb::vbChecked);
  search.txIngredients.setText("tomato, basil or parsley");
  for (auto _ : state) search.cmdSearch_Click();
  state.counters["recipes listed"] = static_cast<double>(glngListCount);
  vb::releaseAll();
}
BENCHMARK(BM_FindNow)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
