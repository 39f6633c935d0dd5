// The search over 50,000 generated recipes: two wanted ingredients (one of
// them with an alternative) and one unwanted word.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "browser/search_query.h"
#include "data/globals.h"
#include "platform/jet/dao.h"
#include "search_database_gen.h"

namespace {

namespace fs = std::filesystem;

constexpr long RecipeCount = 50000;

struct Workspace {
  fs::path root;

  Workspace() {
    root = fs::temp_directory_path() / ("cookvault-search-bench-" + std::to_string(std::random_device{}()));
    fs::create_directories(root);
    gstrDatabasePath = root.string() + "/";
    gstrDatabaseName = "Recipes.cmc";
    createGeneratedSearchDatabase(gstrDatabasePath + gstrDatabaseName, RecipeCount);
    gdbRecipes = jet::DBEngine::OpenDatabase(gstrDatabasePath + gstrDatabaseName);
  }
  ~Workspace() {
    gdbRecipes.Close();
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
};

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
  static Workspace workspace;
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
