// Find Now in the search window over 50,000 generated recipes: from the
// click to the recipe window's list filled and counted. Two wanted
// ingredients (one with an alternative) and one unwanted word.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "browser/fmRecipe2.h"
#include "browser/fmSearch.h"
#include "data/globals.h"
#include "platform/forms/testing.h"
#include "platform/jet/dao.h"
#include "search_database_gen.h"
#include "starter_rows.h"

namespace {

namespace fs = std::filesystem;

constexpr long RecipeCount = 50000;

void BM_FindNow(benchmark::State& state) {
  const fs::path root =
      fs::temp_directory_path() / ("cookvault-find-now-bench-" + std::to_string(std::random_device{}()));
  fs::create_directories(root);
  gstrDatabasePath = root.string() + "/";
  gstrDatabaseName = "Recipes.cmc";
  gstrProgramPath = gstrDatabasePath;
  createGeneratedSearchDatabase(gstrDatabasePath + gstrDatabaseName, RecipeCount);
  gdbRecipes = jet::DBEngine::OpenDatabase(gstrDatabasePath + gstrDatabaseName);
  gdbRecipes.Execute("DELETE FROM UNWANTED");
  schema::insertRow(gdbRecipes, "UNWANTED", {{"Unwanted", "garlic"}});
  gblnDatabaseOpen = true;
  {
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
  gdbRecipes.Close();
  std::error_code ignored;
  fs::remove_all(root, ignored);
}
BENCHMARK(BM_FindNow)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
