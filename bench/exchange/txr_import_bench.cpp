// One .txr import (a recipe of 10 lines and three keywords) into the
// generated database of 50,000 recipes, beside raw sqlite3 writing the same
// rows with the same look-ups. Memory: how far the first import raises the
// process's peak resident size.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <fstream>

#include "bench_database.h"
#include "compare.h"
#include "data/globals.h"
#include "exchange/txr_import.h"
#include "platform/forms/testing.h"

namespace {

// Each ingredient takes three lines: quantity, unit and name. The ten of them make 30 lines
// between the heading part and the "-" line.
std::string txrFile() {
  std::string text = "Winter soup\r\nSoups, warm,hearty\r\n4\r\nbowl\r\n\r\n1\r\nspare\r\n";
  const char* lines[] = {"leek", "potato", "carrot", "onion", "celery", "butter", "salt", "pepper", "cream", "thyme"};
  for (const char* line : lines) text += std::string("1.5\r\ncup\r\n") + line + "\r\n";
  return text + "-\r\nSimmer for an hour.\r\nJulia\r\n";
}

// On Linux ru_maxrss is in kilobytes and is a high-water mark: it never falls when memory is
// freed.
long peakKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// The rows the import writes, through raw calls.
void rawImport(sqlite3* db) {
  // One transaction holds all the inserts; without it SQLite would commit each one separately.
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  // Read afresh on every call, because earlier imports have added recipes: with 60 as the largest
  // code, this one gets 61.
  long code = static_cast<long>(bench::rawQuery(db, "SELECT max(Code) + 1 FROM Recipe"));
  benchmark::DoNotOptimize(bench::rawQuery(db, "SELECT Code FROM Category WHERE Name = 'Soups' AND Language = 1"));
  benchmark::DoNotOptimize(bench::rawQuery(db, "SELECT Code FROM PortionUnit WHERE PortionUnit = 'bowl'"));
  for (const char* keyword : {"soups", "warm", "hearty"}) {
    benchmark::DoNotOptimize(bench::rawQuery(db, (std::string("SELECT Code FROM Keyword WHERE Name = '") + keyword + "'").c_str()));
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO KeyDetails (CodeRecipe, KeyName) VALUES (?1, ?2)", -1, &s, nullptr);
    sqlite3_bind_int64(s, 1, code);
    // SQLITE_STATIC makes SQLite keep the pointer without copying, so the text must outlive the
    // step. String literals do.
    sqlite3_bind_text(s, 2, keyword, -1, SQLITE_STATIC);
    sqlite3_step(s);
    sqlite3_finalize(s);
  }
  sqlite3_stmt* line = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO Details (CodeRecipe, Name, Qty, Unit, Position, Type, SecondCode) "
                     "VALUES (?1, ?2, 1.5, 2, ?3, 1, 0)",
                     -1, &line, nullptr);
  for (int i = 1; i <= 10; ++i) {
    // Looked up for every line although the answer is the same, to keep the look-up cost in the
    // timing; the insert itself uses a constant unit.
    benchmark::DoNotOptimize(bench::rawQuery(db, "SELECT Code FROM Unit WHERE Name = 'cup' AND Language = 1"));
    sqlite3_bind_int64(line, 1, code);
    sqlite3_bind_text(line, 2, "leek", -1, SQLITE_STATIC);
    sqlite3_bind_int64(line, 3, i);
    sqlite3_step(line);
    // A stepped statement must be reset before it can be bound again.
    sqlite3_reset(line);
  }
  sqlite3_finalize(line);
  benchmark::DoNotOptimize(bench::rawQuery(db, "SELECT CodeRecipe, Name FROM Details WHERE CodeRecipe = ?1", code));
  sqlite3_stmt* recipe = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO Recipe (Code, Name, Category, Language, PortionValue, PortionUnit, SourceNum, "
                     "Selected, [Counter], [Value], Main, Note, Ingredients) "
                     "VALUES (?1, 'Winter soup', 1, 1, 4, 1, 0, 0, 0, 0, -1, 'Simmer.', 'leek')",
                     -1, &recipe, nullptr);
  sqlite3_bind_int64(recipe, 1, code);
  sqlite3_step(recipe);
  sqlite3_finalize(recipe);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

void BM_ImportTxr(benchmark::State& state) {
  bench::OpenBenchDatabase db;
  vb::test::Fakes fakes;
  const std::string folder = db.folder().string() + "/";
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // import reads it. Binary mode leaves the \r\n endings as written.
  std::ofstream(folder + "Soup.txr", std::ios::binary) << txrFile();
  sqlite3* raw = bench::openRaw(gstrDatabasePath + gstrDatabaseName);
  // Taken after both connections are open, so their memory is not counted as growth.
  const long peakBefore = peakKb();
  long peakAfterFirst = 0;
  bench::compare(
      state,
      [&] {
        if (fctImportTxrFile(folder, "Soup.txr") != TxrOutcome::Imported) state.SkipWithError("the import failed");
        // Zero means not sampled yet, so only the first import sets it; later iterations leave it
        // alone.
        if (!peakAfterFirst) peakAfterFirst = peakKb();
      },
      [&] { rawImport(raw); });
  sqlite3_close(raw);
  // Kilobytes to megabytes: a rise of 20,480 gives 20. An import that stays below the earlier peak
  // gives 0.
  state.counters["peak_rss_growth_MB"] = static_cast<double>(peakAfterFirst - peakBefore) / 1024.0;
}
BENCHMARK(BM_ImportTxr)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
