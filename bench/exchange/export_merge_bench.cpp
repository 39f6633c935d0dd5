// Exporting a basket of 1,000 recipes (10 lines each) out of a database of
// 50,000 recipes, and merging that export into it, each beside raw sqlite3
// doing the same reads and inserts in one transaction.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>

#include "bench_database.h"
#include "data/globals.h"
#include "exchange/inbox_merge.h"
#include "exchange/recipe_export.h"
#include "platform/jet/dao.h"

namespace {

namespace fs = std::filesystem;

constexpr long BasketSize = 1000;

void check(sqlite3* db, int rc) {
  if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) throw std::runtime_error(sqlite3_errmsg(db));
}

void run(sqlite3* db, const char* sql) { check(db, sqlite3_exec(db, sql, nullptr, nullptr, nullptr)); }

// One prepared statement, stepped to its end per use.
class Statement {
 public:
  Statement(sqlite3* db, const std::string& sql) : db_(db) { check(db, sqlite3_prepare_v2(db, sql.c_str(), -1, &s_, nullptr)); }
  ~Statement() { sqlite3_finalize(s_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  sqlite3_stmt* get() const { return s_; }
  bool row() {
    const int rc = sqlite3_step(s_);
    check(db_, rc);
    return rc == SQLITE_ROW;
  }
  void done() { sqlite3_reset(s_); }

 private:
  sqlite3* db_;
  sqlite3_stmt* s_ = nullptr;
};

// A copy of the generated database (ten lines per recipe) with 1,000 recipes
// in the basket, open as gdbRecipes, with the program's folders beside it.
class BenchDatabase {
 public:
  BenchDatabase() {
    for (const char* folder : {"Inbox", "Outbox", "Photos"}) fs::create_directories(gstrProgramPath + folder);
    gdbRecipes.Close();
    sqlite3* raw = bench::openRaw(path());
    run(raw, ("UPDATE Recipe SET Selected = (Code % 50 = 0) * -1, Picture = NULL WHERE Code < " +
              std::to_string(bench::kFirstCode + 50 * BasketSize))
                 .c_str());
    sqlite3_close(raw);
    gdbRecipes = jet::DBEngine::OpenDatabase(path());
  }
  static std::string path() { return gstrDatabasePath + gstrDatabaseName; }

 private:
  bench::OpenBenchDatabase db_;
};

BenchDatabase& database() {
  static BenchDatabase db;
  return db;
}

// An export of the basket in Inbox/ as `name`.
std::string exportBasket(const std::string& name) {
  RecipeExport x;
  x.mstrExportFileName = name;
  x.CreateExportDB();
  if (x.mblnExportError) throw std::runtime_error("export failed");
  const std::string inbox = gstrProgramPath + "Inbox/" + name;
  fs::rename(x.fctExportPath(), inbox);
  return inbox;
}

void BM_Export(benchmark::State& state) {
  database();
  for (auto _ : state) {
    RecipeExport x;
    x.mstrExportFileName = "bench.cmc";
    x.CreateExportDB();
    if (x.mblnExportError) state.SkipWithError("export failed");
    state.PauseTiming();
    fs::remove(x.fctExportPath());
    state.ResumeTiming();
  }
  state.counters["recipes"] = BasketSize;
}
BENCHMARK(BM_Export)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same reads and inserts with raw sqlite3: the basket, its lines and
// references, into a new file with the six tables.
void BM_ExportRawSqlite(benchmark::State& state) {
  database();
  gdbRecipes.Close();
  const std::string target = gstrProgramPath + "Outbox/raw.cmc";
  for (auto _ : state) {
    sqlite3* from = bench::openRaw(BenchDatabase::path());
    sqlite3* to = nullptr;
    check(to, sqlite3_open(target.c_str(), &to));
    run(to,
        "CREATE TABLE Recipe (Code INTEGER, Name TEXT, Category INTEGER, PortionValue REAL, PortionUnit INTEGER, "
        "Note TEXT, Ingredients TEXT, Language INTEGER, Picture TEXT, Selected INTEGER, SourceNum INTEGER, "
        "Counter INTEGER, Value INTEGER, Main INTEGER);"
        "CREATE TABLE Category (Code INTEGER, Name TEXT, Language INTEGER, Selected INTEGER, Used INTEGER);"
        "CREATE TABLE Language (Code INTEGER, Language TEXT, Selected INTEGER, Used INTEGER);"
        "CREATE TABLE Details (CodeRecipe INTEGER, SecondCode INTEGER, Name TEXT, Type INTEGER, Qty REAL, "
        "Unit INTEGER, Position INTEGER, Preparation TEXT);"
        "CREATE TABLE PortionUnit (Code INTEGER, PortionUnit TEXT, Language INTEGER);"
        "CREATE TABLE Unit (Code INTEGER, Name TEXT, Language INTEGER, Selected INTEGER);");
    run(to, "BEGIN");
    // References by name, each source code once, as the export does.
    std::map<std::pair<int, long>, long> carried;
    auto carry = [&](int table, sqlite3_value* code) -> sqlite3_int64 {
      static const char* const names[][2] = {
          {"Category", "Name"}, {"PortionUnit", "PortionUnit"}, {"Language", "Language"}, {"Unit", "Name"}};
      const std::pair<int, long> key{table, static_cast<long>(sqlite3_value_int64(code))};
      if (auto it = carried.find(key); it != carried.end()) return it->second;
      const std::string t = names[table][0], n = names[table][1];
      Statement name(from, "SELECT " + n + " FROM " + t + " WHERE Code = ?1");
      sqlite3_bind_value(name.get(), 1, code);
      name.row();
      Statement found(to, "SELECT Code FROM " + t + " WHERE " + n + " = ?1");
      sqlite3_bind_value(found.get(), 1, sqlite3_column_value(name.get(), 0));
      sqlite3_int64 result = 0;
      if (found.row()) {
        result = sqlite3_column_int64(found.get(), 0);
      } else {
        Statement max(to, "SELECT coalesce(max(Code), 0) + 1 FROM " + t);
        max.row();
        result = sqlite3_column_int64(max.get(), 0);
        Statement add(to, "INSERT INTO " + t + " (Code, " + n + ") VALUES (?1, ?2)");
        sqlite3_bind_int64(add.get(), 1, result);
        sqlite3_bind_value(add.get(), 2, sqlite3_column_value(name.get(), 0));
        add.row();
      }
      carried.emplace(key, static_cast<long>(result));
      return result;
    };
    Statement recipes(from, "SELECT Code, Name, Category, PortionValue, PortionUnit, Note, Ingredients, Language, "
                            "Picture, SourceNum, Counter, Value, Main FROM Recipe WHERE Selected = -1 ORDER BY Name");
    Statement lines(from, "SELECT Details.CodeRecipe, Details.Name, Details.Type, Details.Qty, Details.Unit FROM "
                          "Details INNER JOIN Recipe ON Details.CodeRecipe = Recipe.Code WHERE Recipe.Selected = -1 "
                          "ORDER BY Details.Position");
    Statement addRecipe(to, "INSERT INTO Recipe VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, NULL, ?10, ?11, ?12, ?13)");
    Statement addLine(to, "INSERT INTO Details (CodeRecipe, Name, Type, Qty, Unit, Position) VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    long number = 0;
    while (recipes.row()) {
      sqlite3_bind_int64(addRecipe.get(), 1, ++number);
      for (int c = 1; c < 13; ++c) sqlite3_bind_value(addRecipe.get(), c + 1, sqlite3_column_value(recipes.get(), c));
      const int references[][2] = {{0, 2}, {1, 4}, {2, 7}};
      for (const auto& [table, column] : references)
        if (sqlite3_column_type(recipes.get(), column) != SQLITE_NULL)
          sqlite3_bind_int64(addRecipe.get(), column + 1, carry(table, sqlite3_column_value(recipes.get(), column)));
      addRecipe.row();
      addRecipe.done();
    }
    long position = 0;
    while (lines.row()) {
      sqlite3_bind_value(addLine.get(), 1, sqlite3_column_value(lines.get(), 0));
      for (int c = 1; c < 5; ++c) sqlite3_bind_value(addLine.get(), c + 1, sqlite3_column_value(lines.get(), c));
      if (sqlite3_column_type(lines.get(), 4) != SQLITE_NULL)
        sqlite3_bind_int64(addLine.get(), 5, carry(3, sqlite3_column_value(lines.get(), 4)));
      sqlite3_bind_int64(addLine.get(), 6, ++position);
      addLine.row();
      addLine.done();
    }
    recipes.done();
    lines.done();
    run(to, "COMMIT");
    sqlite3_close(to);
    sqlite3_close(from);
    state.PauseTiming();
    fs::remove(target);
    state.ResumeTiming();
  }
  gdbRecipes = jet::DBEngine::OpenDatabase(BenchDatabase::path());
}
BENCHMARK(BM_ExportRawSqlite)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Merge(benchmark::State& state) {
  database();
  const std::string file = exportBasket("received.cmc");
  const std::string copy = file + ".bench";
  fs::copy_file(file, copy);
  long merged = 0;
  for (auto _ : state) {
    InboxMerge merge;
    merge.fctImportDatabase(gstrProgramPath + "Inbox/", "received.cmc");
    if (merge.mblnImportError) state.SkipWithError("merge failed");
    merged += merge.mintImportedRecipes;
  }
  fs::remove(file);
  fs::rename(copy, file);
  fs::remove(file);
  state.counters["recipes"] = static_cast<double>(merged) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Merge)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same with raw sqlite3: the largest code and position, the received
// recipes and lines, each reference looked up by name, one transaction.
void BM_MergeRawSqlite(benchmark::State& state) {
  database();
  const std::string file = exportBasket("raw.cmc");
  gdbRecipes.Close();
  for (auto _ : state) {
    sqlite3* to = bench::openRaw(BenchDatabase::path());
    sqlite3* from = bench::openRaw(file);
    run(to, "BEGIN IMMEDIATE");
    Statement maxCode(to, "SELECT max(Code) FROM Recipe");
    maxCode.row();
    long code = sqlite3_column_int64(maxCode.get(), 0);
    maxCode.done();
    Statement maxPosition(to, "SELECT max(Position) FROM Details");
    maxPosition.row();
    long position = sqlite3_column_int64(maxPosition.get(), 0);
    maxPosition.done();
    Statement categoryName(from, "SELECT Name FROM Category WHERE Code = ?1");
    Statement categoryCode(to, "SELECT Code FROM Category WHERE Name = ?1");
    Statement unitName(from, "SELECT Name FROM Unit WHERE Code = ?1");
    Statement unitCode(to, "SELECT Code FROM Unit WHERE Name = ?1");
    auto carry = [](Statement& name, Statement& found, sqlite3_value* v) -> long {
      sqlite3_bind_value(name.get(), 1, v);
      long result = 0;
      if (name.row()) {
        sqlite3_bind_value(found.get(), 1, sqlite3_column_value(name.get(), 0));
        if (found.row()) result = sqlite3_column_int64(found.get(), 0);
        found.done();
      }
      name.done();
      return result;
    };
    Statement recipes(from, "SELECT Code, Name, Category, PortionValue, PortionUnit, Note, Ingredients, Language, "
                            "Picture, SourceNum, Counter, Value, Main FROM Recipe");
    Statement lines(from, "SELECT SecondCode, Name, Type, Preparation, Qty, Unit FROM Details WHERE CodeRecipe = ?1");
    Statement addRecipe(to, "INSERT INTO Recipe (Code, Name, Category, PortionValue, PortionUnit, Note, Ingredients, "
                            "Language, Picture, SourceNum, Counter, Value, Main) "
                            "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13)");
    Statement addLine(to, "INSERT INTO Details (CodeRecipe, SecondCode, Name, Type, Preparation, Qty, Unit, Position) "
                          "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
    while (recipes.row()) {
      sqlite3_bind_int64(addRecipe.get(), 1, ++code);
      for (int c = 1; c < 13; ++c) sqlite3_bind_value(addRecipe.get(), c + 1, sqlite3_column_value(recipes.get(), c));
      sqlite3_bind_int64(addRecipe.get(), 3, carry(categoryName, categoryCode, sqlite3_column_value(recipes.get(), 2)));
      addRecipe.row();
      addRecipe.done();
      sqlite3_bind_value(lines.get(), 1, sqlite3_column_value(recipes.get(), 0));
      while (lines.row()) {
        sqlite3_bind_int64(addLine.get(), 1, code);
        for (int c = 0; c < 5; ++c) sqlite3_bind_value(addLine.get(), c + 2, sqlite3_column_value(lines.get(), c));
        sqlite3_bind_int64(addLine.get(), 7, carry(unitName, unitCode, sqlite3_column_value(lines.get(), 5)));
        sqlite3_bind_int64(addLine.get(), 8, ++position);
        addLine.row();
        addLine.done();
      }
      lines.done();
    }
    recipes.done();
    run(to, "COMMIT");
    sqlite3_close(from);
    sqlite3_close(to);
  }
  fs::remove(file);
  gdbRecipes = jet::DBEngine::OpenDatabase(BenchDatabase::path());
}
BENCHMARK(BM_MergeRawSqlite)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
