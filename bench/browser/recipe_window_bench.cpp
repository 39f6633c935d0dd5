// The recipe window over 50,000 generated recipes: loading it (list, basket
// and the first recipe) and showing one recipe.

#include <benchmark/benchmark.h>

#include "browser/fmRecipe2.h"
#include "data/globals.h"
#include "platform/forms/testing.h"
#include "platform/jet/dao.h"
#include "search_database_gen.h"

namespace {

constexpr long RecipeCount = 50000;

// The generated database with a few recipes in the basket.
class GeneratedDatabase {
 public:
  GeneratedDatabase() : db_(RecipeCount) { gdbRecipes.Execute("UPDATE Recipe SET Selected = Yes WHERE Code < 40"); }

 private:
  GeneratedSearchDatabase db_;
};

void BM_LoadRecipeWindow(benchmark::State& state) {
  GeneratedDatabase db;
  vb::test::Fakes fakes;
  for (auto _ : state) {
    vb::form<fmRecipe2>().Show();
    state.PauseTiming();
    vb::releaseAll();
    state.ResumeTiming();
  }
  state.counters["recipes listed"] = static_cast<double>(glngListCount);
}
BENCHMARK(BM_LoadRecipeWindow)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_ShowRecipe(benchmark::State& state) {
  GeneratedDatabase db;
  vb::test::Fakes fakes;
  fmRecipe2& window = vb::form<fmRecipe2>();
  window.Show();
  long code = 11;
  for (auto _ : state) {
    code = 11 + (code - 11 + 7919) % RecipeCount;
    glngCurrentRecipeCode = code;
    window.subShowIngredients(glngCurrentRecipeCode);
  }
  vb::releaseAll();
}
BENCHMARK(BM_ShowRecipe)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
