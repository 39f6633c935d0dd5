// The recipe window over the generated database (50,000 recipes, 500,000
// lines), beside raw sqlite3 doing the same reads: opening the database and
// loading the window (list, basket and the first recipe), again and as the
// first open of a new process, and showing one recipe.

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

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

// The raw side of opening: the schema, the basket, the list and the first
// recipe with its lines.
void rawOpenAndLoad(const std::string& path) {
  sqlite3* raw = bench::openRaw(path);
  benchmark::DoNotOptimize(bench::rawQuery(raw, "SELECT count(*) FROM sqlite_master"));
  benchmark::DoNotOptimize(bench::rawQuery(raw, kRawBasket));
  benchmark::DoNotOptimize(bench::rawQuery(raw, kRawList));
  benchmark::DoNotOptimize(bench::rawQuery(raw, kRawRecipe, bench::kFirstCode));
  benchmark::DoNotOptimize(bench::rawQuery(raw, kRawLines, bench::kFirstCode));
  sqlite3_close(raw);
}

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
      [&] { rawOpenAndLoad(db.path()); });
  state.counters["recipes listed"] = static_cast<double>(listed);
}
BENCHMARK(BM_OpenDatabaseAndLoadRecipeWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

constexpr const char* kFirstOpen = "--first-open";

// A new process of this program opens the database in `folder` once
// ("layer": the program's open and recipe window; "raw": the same reads)
// and says how long that took, from before the open to the window shown.
// The file is in the system's cache; nothing of the process's is warm.
double firstOpenInANewProcess(const std::string& side, const std::string& folder) {
  int out[2];
  if (::pipe(out) != 0) return -1;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(out[1], STDOUT_FILENO);
    ::close(out[0]);
    ::execl("/proc/self/exe", "/proc/self/exe", kFirstOpen, side.c_str(), folder.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(out[1]);
  std::string text;
  char buffer[256];
  for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  ::close(out[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? std::atof(text.c_str()) : -1;
}

// The child's side of the above.
int firstOpenChild(const std::string& side, const std::string& folder) {
  gstrDatabasePath = gstrProgramPath = folder + "/";
  gstrDatabaseName = "Recipes.cmc";
  vb::test::Fakes fakes;
  fakes.msgbox.expectAny();  // no nutrient database here
  bool opened = true;
  const double s = side == "raw" ? bench::seconds([&] { rawOpenAndLoad(gstrDatabasePath + gstrDatabaseName); })
                                 : bench::seconds([&] {
                                     opened = fctOpenDatabase();
                                     if (opened) vb::form<fmRecipe2>().Show();
                                   });
  std::printf("%.9f\n", s);
  std::fflush(stdout);
  // Quick exit: the process's teardown is not what the user waits for.
  std::_Exit(opened ? 0 : 1);
}

void BM_FirstOpenInANewProcess(benchmark::State& state) {
  BasketDatabase db;
  gdbRecipes.Close();
  const std::string folder = std::filesystem::path(db.path()).parent_path().string();
  bool failed = false;
  auto side = [&](const char* which) {
    const double s = firstOpenInANewProcess(which, folder);
    failed = failed || s < 0;
    return s < 0 ? 0 : s;
  };
  bench::compareSeconds(state, [&] { return side("layer"); }, [&] { return side("raw"); });
  if (failed) state.SkipWithError("a first open failed");
}
BENCHMARK(BM_FirstOpenInANewProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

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

// The benchmarks' main, which is also the new process of a first open.
int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  if (argc == 4 && std::string(argv[1]) == kFirstOpen) return firstOpenChild(argv[2], argv[3]);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
