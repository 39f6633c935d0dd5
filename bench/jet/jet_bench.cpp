// The database layer beside raw sqlite3 on the generated database: each
// benchmark does the same reads both ways and reports both times and their
// ratio (goal: <= 1.5).

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <filesystem>

#include "bench_database.h"
#include "compare.h"
#include "data/helper_indexes.h"
#include "platform/jet/dao.h"

namespace {

using bench::benchDatabase;
using bench::compare;
using bench::rawQuery;

// Both list queries return the same eleven columns in the same order. The layer's text uses Jet's
// double-quoted empty strings where the raw one uses single quotes.
constexpr const char* kListQuery =
    "SELECT Recipe.Code, Recipe.Name, Recipe.Category,\"\", Category.Name, \"\",Recipe.PortionValue,"
    "Recipe.PortionUnit,Recipe.picture,Recipe.Selected, Recipe.SourceNum FROM (Recipe INNER JOIN Category ON "
    "Recipe.Category = Category.Code) ORDER BY Recipe.Name";
constexpr const char* kRawListQuery =
    "SELECT Recipe.Code, Recipe.Name, Recipe.Category, '', Category.Name, '', Recipe.PortionValue, "
    "Recipe.PortionUnit, Recipe.Picture, Recipe.Selected, Recipe.SourceNum FROM Recipe INNER JOIN Category ON "
    "Recipe.Category = Category.Code ORDER BY Recipe.Name";

// Times opening the joined, sorted list and reading every field of every row. Both connections are
// opened before compare, so their cost stays out of the figures.
void BM_ListDynasetWalk(benchmark::State& state) {
  jet::Database db = jet::DBEngine::OpenDatabase(benchDatabase());
  sqlite3* raw = bench::openRaw(benchDatabase());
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
        // A join that lost or repeated recipes would make the timing meaningless, so a wrong count
        // is reported as an error.
        if (rows != bench::kRecipes) state.SkipWithError("wrong row count");
      },
      [&] { benchmark::DoNotOptimize(rawQuery(raw, kRawListQuery)); });
  sqlite3_close(raw);
}

// The recordset is opened once, outside the timing, so the layer's side measures the search alone.
// The raw side prepares its statement anew for each lookup.
void BM_FindFirstByCode(benchmark::State& state) {
  jet::Database db = jet::DBEngine::OpenDatabase(benchDatabase());
  sqlite3* raw = bench::openRaw(benchDatabase());
  jet::Recordset rs = db.OpenRecordset(kListQuery, jet::dbOpenDynaset);
  int code = 11;
  compare(
      state,
      [&] {
        // Jumps about the table while staying within the existing codes 11 to 50010. From 11: 11 *
        // 7919 = 87109, modulo 50000 is 37109, plus 11 gives 37120. The largest product, about 396
        // million, still fits an int. compare runs this side first, so the raw side looks up the
        // same code.
        code = 11 + (code * 7919) % bench::kRecipes;
        rs.FindFirst("Code = " + std::to_string(code));
        if (rs.NoMatch()) state.SkipWithError("not found");
      },
      [&] { benchmark::DoNotOptimize(rawQuery(raw, "SELECT Code, Name FROM Recipe WHERE Code = ?1", code)); });
  sqlite3_close(raw);
}

// The same substring search in two dialects: Jet's wildcard is *, SQLite's is %. The leading
// wildcard means that an ordinary index on the text cannot narrow the search.
void BM_LikeSearchOverIngredients(benchmark::State& state) {
  jet::Database db = jet::DBEngine::OpenDatabase(benchDatabase());
  sqlite3* raw = bench::openRaw(benchDatabase());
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

// Inserts a thousand lines per iteration on each side. It works on a copy because the shared
// database is only to be read.
void BM_AddNewThousandInATransaction(benchmark::State& state) {
  const std::string copy = benchDatabase() + ".write.cmc";
  bench::copyDatabase(copy);
  jet::Database db = jet::DBEngine::OpenDatabase(copy);
  sqlite3* raw = bench::openRaw(copy);
  jet::Recordset details = db.OpenRecordset("Details", jet::dbOpenDynaset);
  // Generated recipe codes start at 11, so negative codes mark only the rows added here: -1 from
  // the layer, -2 from the raw side. Both sides call this inside their timed part, so each time
  // includes the same delete, and the table does not grow from one iteration to the next.
  auto cleanUp = [&] { db.Execute("DELETE * FROM Details WHERE CodeRecipe < 0"); };
  compare(
      state,
      [&] {
        // One transaction for the thousand rows, as on the raw side, so that the comparison is
        // between inserts and not between numbers of commits.
        jet::DBEngine::BeginTrans();
        for (int i = 0; i < 1000; ++i) {
          details.AddNew();
          details.Fields("CodeRecipe").setValue(-1);
          details.Fields("Name").setValue("new line " + std::to_string(i));
          details.Fields("Type").setValue(0);
          details.Fields("Qty").setValue(1.5);
          // Lies beyond the generated positions, which end at 500,000.
          details.Fields("Position").setValue(1000000 + i);
          details.Fields("Unit").setValue(2);
          details.Update();
        }
        jet::DBEngine::CommitTrans();
        cleanUp();
      },
      [&] {
        // IMMEDIATE takes the write lock at once instead of at the first insert.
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
        // The commit has to come before cleanUp, which deletes through the layer's connection and
        // could not write while this one held the lock.
        sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
        cleanUp();
      });
  // Both connections are closed before the copy is deleted.
  sqlite3_close(raw);
  db.Close();
  std::filesystem::remove(copy);
}

// The lines of one recipe, as the recipe window reads them.
void BM_RecipeLines(benchmark::State& state) {
  // Opening the recordset is part of the timed work here, so the layer's handling of the SQL text
  // counts for each recipe. The left join keeps lines whose unit has no row in Unit.
  jet::Database db = jet::DBEngine::OpenDatabase(benchDatabase());
  sqlite3* raw = bench::openRaw(benchDatabase());
  long code = bench::kFirstCode;
  compare(
      state,
      [&] {
        // The same stepping as in BM_FindFirstByCode. The code is never 0, which rawQuery would
        // take as nothing to bind.
        code = bench::kFirstCode + (code * 7919) % bench::kRecipes;
        jet::Recordset rs = db.OpenRecordset(
            "SELECT Details.Qty, Unit.Name AS Unit, Details.Name as Ingredients, DETAILS.Unit, DETAILS.Position "
            "FROM Details LEFT JOIN Unit ON Details.Unit = Unit.Code WHERE (((Details.CodeRecipe) = " +
                std::to_string(code) + ")) ORDER BY Details.Position;",
            jet::dbOpenDynaset);
        long n = 0;
        for (; !rs.Eof(); rs.MoveNext(), ++n)
          for (int i = 0; i < 5; ++i) benchmark::DoNotOptimize(rs.Fields(i).Value());
        if (n != bench::kLinesPerRecipe) state.SkipWithError("wrong line count");
      },
      [&] {
        benchmark::DoNotOptimize(rawQuery(raw,
                                          "SELECT Details.Qty, Unit.Name, Details.Name, Details.Unit, Details.Position "
                                          "FROM Details LEFT JOIN Unit ON Details.Unit = Unit.Code "
                                          "WHERE Details.CodeRecipe = ?1 ORDER BY Details.Position",
                                          code));
      });
  sqlite3_close(raw);
}

// Opening the database through the layer (integrity check and the layer's
// own indexes included) against opening it raw and reading its schema.
void BM_OpenDatabase(benchmark::State& state) {
  compare(
      state,
      [&] {
        jet::Database db = jet::DBEngine::OpenDatabase(benchDatabase());
        // The generator has already added these indexes, so this measures the call on a database
        // that has them, not the building of them.
        subEnsureHelperIndexes(db);
        db.Close();
      },
      [&] {
        sqlite3* raw = bench::openRaw(benchDatabase());
        // Counting sqlite_master needs the schema, so the baseline includes reading it and not
        // just creating a handle.
        benchmark::DoNotOptimize(rawQuery(raw, "SELECT count(*) FROM sqlite_master"));
        sqlite3_close(raw);
      });
}

// The integrity check the layer runs on every open, alone.
void BM_QuickCheck(benchmark::State& state) {
  // There is no second side to compare with, so this uses the library's own timing and is
  // registered without UseManualTime. The argument 1 ends the check at the first problem found.
  sqlite3* raw = bench::openRaw(benchDatabase());
  for (auto _ : state) benchmark::DoNotOptimize(rawQuery(raw, "PRAGMA quick_check(1)"));
  sqlite3_close(raw);
}

// A recordset over the whole Details table (500,000 lines): what opening it
// costs in time and memory, against counting the table raw.
void BM_WholeTableRecordset(benchmark::State& state) {
  jet::Database db = jet::DBEngine::OpenDatabase(benchDatabase());
  sqlite3* raw = bench::openRaw(benchDatabase());
  double bytes = 0;
  compare(
      state,
      [&] {
        // uordblks is the number of bytes malloc has in use. The second reading is taken while the
        // recordset is still alive, so the difference covers what it holds, along with anything
        // else allocated meanwhile, such as cached pages.
        size_t before = mallinfo2().uordblks;
        jet::Recordset rs = db.OpenRecordset("Details", jet::dbOpenDynaset);
        benchmark::DoNotOptimize(rs.Fields("Name").Value());
        // Converted before subtracting, because the unsigned difference would wrap if memory use
        // had fallen. Each iteration overwrites the value, so the counter shows the last one.
        bytes = static_cast<double>(mallinfo2().uordblks) - static_cast<double>(before);
      },
      [&] { benchmark::DoNotOptimize(rawQuery(raw, "SELECT count(*) FROM Details")); });
  // Divides by the 500,000 lines: 8,000,000 bytes would show as 16 per row.
  state.counters["bytes_per_row"] = bytes / (bench::kRecipes * bench::kLinesPerRecipe);
  sqlite3_close(raw);
}

}  // namespace

// compare reports the layer's seconds through SetIterationTime, which takes effect only with
// UseManualTime; otherwise the time shown would include the raw side.
BENCHMARK(BM_ListDynasetWalk)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindFirstByCode)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LikeSearchOverIngredients)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddNewThousandInATransaction)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecipeLines)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenDatabase)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuickCheck)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeTableRecordset)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
