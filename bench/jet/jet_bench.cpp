// Each benchmark does the same work through the layer and through raw
// sqlite3 calls, and reports both times and their ratio (goal: <= 1.5).

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>

#include "bench_database.h"
#include "platform/jet/dao.h"

namespace {

using Clock = std::chrono::steady_clock;
using jet_bench::benchDatabase;

double seconds(const std::function<void()>& f) {
  auto start = Clock::now();
  f();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Runs both sides each iteration; the reported time is the layer's.
void compare(benchmark::State& state, const std::function<void()>& layer, const std::function<void()>& raw) {
  double layerTotal = 0, rawTotal = 0;
  for (auto _ : state) {
    double l = seconds(layer);
    rawTotal += seconds(raw);
    layerTotal += l;
    state.SetIterationTime(l);
  }
  state.counters["layer_ms"] = benchmark::Counter(layerTotal * 1000, benchmark::Counter::kAvgIterations);
  state.counters["raw_ms"] = benchmark::Counter(rawTotal * 1000, benchmark::Counter::kAvgIterations);
  state.counters["ratio"] = rawTotal > 0 ? layerTotal / rawTotal : 0;
}

constexpr const char* kListQuery =
    "SELECT Recipe.Code, Recipe.Name, Recipe.Category,\"\", Category.Name, \"\",Recipe.PortionValue,"
    "Recipe.PortionUnit,Recipe.picture,Recipe.Selected, Recipe.SourceNum FROM (Recipe INNER JOIN Category ON "
    "Recipe.Category = Category.Code) ORDER BY Recipe.Name";
constexpr const char* kRawListQuery =
    "SELECT Recipe.Code, Recipe.Name, Recipe.Category, '', Category.Name, '', Recipe.PortionValue, "
    "Recipe.PortionUnit, Recipe.Picture, Recipe.Selected, Recipe.SourceNum FROM Recipe INNER JOIN Category ON "
    "Recipe.Category = Category.Code ORDER BY Recipe.Name";

// Reads every column as the application would keep it.
long long readRow(sqlite3_stmt* s) {
  long long sum = 0;
  for (int i = 0; i < sqlite3_column_count(s); ++i) {
    switch (sqlite3_column_type(s, i)) {
      case SQLITE_INTEGER: sum += sqlite3_column_int(s, i); break;
      case SQLITE_FLOAT: sum += static_cast<long long>(sqlite3_column_double(s, i)); break;
      case SQLITE_TEXT: {
        std::string text(reinterpret_cast<const char*>(sqlite3_column_text(s, i)),
                         static_cast<size_t>(sqlite3_column_bytes(s, i)));
        sum += static_cast<long long>(text.size());
        break;
      }
      default: break;
    }
  }
  return sum;
}

long long rawQuery(sqlite3* db, const char* sql, int bindInt = 0) {
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
  if (bindInt) sqlite3_bind_int(s, 1, bindInt);
  long long sum = 0;
  while (sqlite3_step(s) == SQLITE_ROW) sum += readRow(s);
  sqlite3_finalize(s);
  return sum;
}

void BM_ListDynasetWalk(benchmark::State& state) {
  jet::Database db = jet::DBEngine::OpenDatabase(benchDatabase());
  sqlite3* raw = jet_bench::openRaw(benchDatabase());
  compare(
      state,
      [&] {
        jet::Recordset rs = db.OpenRecordset(kListQuery, jet::dbOpenDynaset);
        long rows = 0;
        while (!rs.Eof()) {
          for (int i = 0; i < 11; ++i) benchmark::DoNotOptimize(rs.Fields(i).Value());
          rs.MoveNext();
          ++rows;
        }
        if (rows != jet_bench::kRecipes) state.SkipWithError("wrong row count");
      },
      [&] { benchmark::DoNotOptimize(rawQuery(raw, kRawListQuery)); });
  sqlite3_close(raw);
}

void BM_FindFirstByCode(benchmark::State& state) {
  jet::Database db = jet::DBEngine::OpenDatabase(benchDatabase());
  sqlite3* raw = jet_bench::openRaw(benchDatabase());
  jet::Recordset rs = db.OpenRecordset(kListQuery, jet::dbOpenDynaset);
  int code = 11;
  compare(
      state,
      [&] {
        code = 11 + (code * 7919) % jet_bench::kRecipes;
        rs.FindFirst("Code = " + std::to_string(code));
        if (rs.NoMatch()) state.SkipWithError("not found");
      },
      [&] { benchmark::DoNotOptimize(rawQuery(raw, "SELECT Code, Name FROM Recipe WHERE Code = ?1", code)); });
  sqlite3_close(raw);
}

void BM_LikeSearchOverIngredients(benchmark::State& state) {
  jet::Database db = jet::DBEngine::OpenDatabase(benchDatabase());
  sqlite3* raw = jet_bench::openRaw(benchDatabase());
  compare(
      state,
      [&] {
        jet::Recordset rs =
            db.OpenRecordset("SELECT Code, Name FROM Recipe WHERE Ingredients Like \"*basil*\"", jet::dbOpenSnapshot);
        long n = 0;
        while (!rs.Eof()) {
          benchmark::DoNotOptimize(rs.Fields(0).Value());
          rs.MoveNext();
          ++n;
        }
        benchmark::DoNotOptimize(n);
      },
      [&] {
        benchmark::DoNotOptimize(
            rawQuery(raw, "SELECT Code, Name FROM Recipe WHERE Ingredients LIKE '%basil%' ORDER BY rowid"));
      });
  sqlite3_close(raw);
}

void BM_AddNewThousandInATransaction(benchmark::State& state) {
  jet::Database db = jet::DBEngine::OpenDatabase(benchDatabase());
  sqlite3* raw = jet_bench::openRaw(benchDatabase());
  jet::Recordset details = db.OpenRecordset("Details", jet::dbOpenDynaset);
  auto cleanUp = [&] { db.Execute("DELETE * FROM Details WHERE CodeRecipe < 0"); };
  compare(
      state,
      [&] {
        jet::DBEngine::BeginTrans();
        for (int i = 0; i < 1000; ++i) {
          details.AddNew();
          details.Fields("CodeRecipe").setValue(-1);
          details.Fields("Name").setValue("new line " + std::to_string(i));
          details.Fields("Type").setValue(0);
          details.Fields("Qty").setValue(1.5);
          details.Fields("Position").setValue(1000000 + i);
          details.Fields("Unit").setValue(2);
          details.Update();
        }
        jet::DBEngine::CommitTrans();
        cleanUp();
      },
      [&] {
        sqlite3_exec(raw, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(raw, "INSERT INTO Details (CodeRecipe, Name, Type, Qty, Position, Unit) VALUES (?, ?, ?, ?, ?, ?)",
                           -1, &s, nullptr);
        for (int i = 0; i < 1000; ++i) {
          std::string name = "new line " + std::to_string(i);
          sqlite3_bind_int(s, 1, -2);
          sqlite3_bind_text(s, 2, name.c_str(), -1, SQLITE_TRANSIENT);
          sqlite3_bind_int(s, 3, 0);
          sqlite3_bind_double(s, 4, 1.5);
          sqlite3_bind_int(s, 5, 1000000 + i);
          sqlite3_bind_int(s, 6, 2);
          sqlite3_step(s);
          sqlite3_reset(s);
        }
        sqlite3_finalize(s);
        sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
        cleanUp();
      });
  sqlite3_close(raw);
}

}  // namespace

BENCHMARK(BM_ListDynasetWalk)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindFirstByCode)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LikeSearchOverIngredients)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddNewThousandInATransaction)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
