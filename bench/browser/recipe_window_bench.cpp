// The recipe window over 50,000 generated recipes: loading it (list, basket
// and the first recipe) and showing one recipe.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "browser/fmRecipe2.h"
#include "data/globals.h"
#include "platform/forms/testing.h"
#include "platform/jet/dao.h"
#include "search_database_gen.h"

namespace {

namespace fs = std::filesystem;

constexpr long RecipeCount = 50000;

// A generated database opened as gdbRecipes for the benchmark's lifetime.
class GeneratedDatabase {
 public:
  GeneratedDatabase() {
    root_ = fs::temp_directory_path() / ("cookvault-recipe-window-bench-" + std::to_string(std::random_device{}()));
    fs::create_directories(root_);
    gstrDatabasePath = root_.string() + "/";
    gstrDatabaseName = "Recipes.cmc";
    gstrProgramPath = gstrDatabasePath;
    createGeneratedSearchDatabase(gstrDatabasePath + gstrDatabaseName, RecipeCount);
    gdbRecipes = jet::DBEngine::OpenDatabase(gstrDatabasePath + gstrDatabaseName);
    gdbRecipes.Execute("UPDATE Recipe SET Selected = Yes WHERE Code < 40");
    gblnDatabaseOpen = true;
  }
  ~GeneratedDatabase() {
    gdbRecipes.Close();
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

 private:
  fs::path root_;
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

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
