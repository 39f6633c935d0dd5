// Upgrading a 1.0.0 recipe database of 20,000 recipes (100,000 ingredient
// lines, a category with a comma list on every tenth recipe) to 2.0.0.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "data/globals.h"
#include "data/upgrade.h"
#include "data/fixtures/fixtures.h"
#include "platform/jet/dao.h"
#include "platform/settings/registry.h"

namespace {

namespace fs = std::filesystem;

// The folder and master database shared by the runs. The recipe counts add up to 18,000 + 2,000 =
// 20,000, with five lines each.
struct Workspace {
  fs::path root;
  std::string master;  // the generated 1.0.0 database, copied for each run

  Workspace() {
    root = fs::temp_directory_path() / ("cookvault-bench-" + std::to_string(std::random_device{}()));
    fs::create_directories(root / "program");
    master = (root / "master.cmc").string();
    auto db = fixtures::createRecipeDatabase(master, schema::Version::V100);
    // The commas in this name matter: the last 2,000 recipes are filed under this category, so the
    // upgrade meets a comma list.
    long split = fixtures::addCategory(db, "Desserts, Cakes, Tarts");
    fixtures::addRecipes(db, 18000, 5);
    fixtures::addRecipes(db, 2000, 5, split);
    db.Close();
    fixtures::createTinyNutrientDatabase((root / "program" / "Cvs_Nut.mdb").string());
    settings::useSettingsFile((root / "Cookvault.ini").string());
    gstrProgramPath = (root / "program").string() + "/";
  }
  ~Workspace() {
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
};

void BM_Upgrade100To200(benchmark::State& state) {
  // Static, so the costly master is generated once even if the benchmark function is called again.
  static Workspace workspace;
  const std::string copy = (workspace.root / "Recipes.cmc").string();
  for (auto _ : state) {
    state.PauseTiming();
    // The upgrade changes the file, so each iteration needs a fresh 1.0.0 copy. The old one goes
    // first because copy_file without options fails on an existing target.
    fs::remove(copy);
    fs::copy_file(workspace.master, copy);
    gdbRecipes = jet::DBEngine::OpenDatabase(copy);
    std::string version = "1.0.0";
    state.ResumeTiming();

    if (!fctUpgradeDatabase(version)) state.SkipWithError("the upgrade failed");

    state.PauseTiming();
    // Closed untimed, and before the next iteration replaces the file.
    gdbRecipes.Close();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Upgrade100To200)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
