// Exporting a basket of 1,000 recipes (10 lines each) out of a database of
// 50,000 recipes, and merging that export into it, each iteration through
// the program and then with raw sqlite3 doing the same work.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_database.h"
#include "compare.h"
#include "data/globals.h"
#include "exchange/inbox_merge.h"
#include "exchange/merged_files.h"
#include "platform/mail/file_digest.h"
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

// Carrying references by name with raw statements, as the program does:
// each source code looked up once, a name not found added with the largest
// code plus one; a row with a Null name is found as a nameless row.
class RawCarrier {
 public:
  RawCarrier(sqlite3* from, sqlite3* to) {
    static const char* const names[][2] = {
        {"Category", "Name"}, {"PortionUnit", "PortionUnit"}, {"Language", "Language"}, {"Unit", "Name"}};
    for (size_t i = 0; i < tables_.size(); ++i) {
      const std::string t = names[i][0], n = names[i][1];
      tables_[i].reset(new Table{{from, "SELECT " + n + " FROM " + t + " WHERE Code = ?1"},
                                 {to, "SELECT min(Code) FROM " + t + " WHERE " + n + " IS ?1"},
                                 {to, "SELECT coalesce(max(Code), 0) + 1 FROM " + t},
                                 {to, "INSERT INTO " + t + " (Code, " + n + ") VALUES (?1, ?2)"}});
    }
  }
  // table: 0 Category, 1 PortionUnit, 2 Language, 3 Unit.
  sqlite3_int64 carry(int table, sqlite3_value* code) {
    const std::pair<int, sqlite3_int64> key{table, sqlite3_value_int64(code)};
    if (auto it = known_.find(key); it != known_.end()) return it->second;
    Table& t = *tables_[static_cast<size_t>(table)];
    sqlite3_bind_value(t.name.get(), 1, code);
    t.name.row();
    sqlite3_value* name = sqlite3_column_value(t.name.get(), 0);
    sqlite3_bind_value(t.found.get(), 1, name);
    sqlite3_int64 result = 0;
    if (t.found.row() && sqlite3_column_type(t.found.get(), 0) != SQLITE_NULL) {
      result = sqlite3_column_int64(t.found.get(), 0);
    } else {
      t.max.row();
      result = sqlite3_column_int64(t.max.get(), 0);
      t.max.done();
      sqlite3_bind_int64(t.add.get(), 1, result);
      sqlite3_bind_value(t.add.get(), 2, name);
      t.add.row();
      t.add.done();
    }
    t.found.done();
    t.name.done();
    known_.emplace(key, result);
    return result;
  }

 private:
  struct Table {
    Statement name, found, max, add;
  };
  std::array<std::unique_ptr<Table>, 4> tables_;
  std::map<std::pair<int, sqlite3_int64>, sqlite3_int64> known_;
};

// Inserts a recipe read by "SELECT Code, Name, Category, PortionValue,
// PortionUnit, Note, Ingredients, Language, Picture, SourceNum, Counter,
// Value, Main" under a new code, its references carried.
class RecipeAdder {
 public:
  RecipeAdder(sqlite3* to, const std::string& insert, RawCarrier& carrier) : add_(to, insert), carrier_(carrier) {}
  void operator()(sqlite3_int64 code, sqlite3_stmt* recipe) {
    sqlite3_bind_int64(add_.get(), 1, code);
    for (int c = 1; c < 13; ++c) sqlite3_bind_value(add_.get(), c + 1, sqlite3_column_value(recipe, c));
    const int references[][2] = {{0, 2}, {1, 4}, {2, 7}};
    for (const auto& [table, column] : references)
      if (sqlite3_column_type(recipe, column) != SQLITE_NULL)
        sqlite3_bind_int64(add_.get(), column + 1, carrier_.carry(table, sqlite3_column_value(recipe, column)));
    add_.row();
    add_.done();
  }

 private:
  Statement add_;
  RawCarrier& carrier_;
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

// The export's reads and inserts with raw sqlite3: the basket, its lines and
// references from the recipe database (open, as the program's is), into a
// new file with the six tables.
void rawExport(sqlite3* from, const std::string& target) {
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
  RawCarrier carrier(from, to);
  Statement recipes(from, "SELECT Code, Name, Category, PortionValue, PortionUnit, Note, Ingredients, Language, "
                          "Picture, SourceNum, Counter, Value, Main FROM Recipe WHERE Selected = -1 ORDER BY Name");
  Statement lines(from, "SELECT Details.CodeRecipe, Details.Name, Details.Type, Details.Qty, Details.Unit FROM "
                        "Details INNER JOIN Recipe ON Details.CodeRecipe = Recipe.Code WHERE Recipe.Selected = -1 "
                        "ORDER BY Details.Position");
  RecipeAdder addRecipe(to, "INSERT INTO Recipe VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, NULL, ?10, ?11, ?12, ?13)",
                        carrier);
  Statement addLine(to, "INSERT INTO Details (CodeRecipe, Name, Type, Qty, Unit, Position) VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
  long number = 0;
  while (recipes.row()) {
    addRecipe(++number, recipes.get());
  }
  long position = 0;
  while (lines.row()) {
    sqlite3_bind_value(addLine.get(), 1, sqlite3_column_value(lines.get(), 0));
    for (int c = 1; c < 5; ++c) sqlite3_bind_value(addLine.get(), c + 1, sqlite3_column_value(lines.get(), c));
    if (sqlite3_column_type(lines.get(), 4) != SQLITE_NULL)
      sqlite3_bind_int64(addLine.get(), 5, carrier.carry(3, sqlite3_column_value(lines.get(), 4)));
    sqlite3_bind_int64(addLine.get(), 6, ++position);
    addLine.row();
    addLine.done();
  }
  recipes.done();
  lines.done();
  run(to, "COMMIT");
  sqlite3_close(to);
}

// The merge's work with raw sqlite3: the largest code and position, the
// received lines read once, then each received recipe in a savepoint of its
// own with its lines, each reference carried by name, all in one
// transaction of the recipe database (open, as the program's is).
void rawMerge(sqlite3* to, const std::string& file) {
  sqlite3* from = bench::openRaw(file);
  Statement count(from, "SELECT count(*) FROM Recipe");
  count.row();
  benchmark::DoNotOptimize(sqlite3_column_int64(count.get(), 0));
  count.done();
  // The received lines by recipe, as the merge keeps them.
  std::map<sqlite3_int64, std::vector<std::array<sqlite3_value*, 6>>> received;
  {
    Statement lines(from, "SELECT CodeRecipe, SecondCode, Name, Type, Preparation, Qty, Unit FROM Details");
    while (lines.row()) {
      if (sqlite3_column_type(lines.get(), 0) == SQLITE_NULL) continue;
      std::array<sqlite3_value*, 6> line{};
      for (int c = 0; c < 6; ++c) line[static_cast<size_t>(c)] = sqlite3_value_dup(sqlite3_column_value(lines.get(), c + 1));
      received[sqlite3_column_int64(lines.get(), 0)].push_back(line);
    }
  }
  run(to, "BEGIN IMMEDIATE");
  Statement maxCode(to, "SELECT max(Code) FROM Recipe");
  maxCode.row();
  long code = sqlite3_column_int64(maxCode.get(), 0);
  maxCode.done();
  Statement maxPosition(to, "SELECT max(Position) FROM Details");
  maxPosition.row();
  long position = sqlite3_column_int64(maxPosition.get(), 0);
  maxPosition.done();
  RawCarrier carrier(from, to);
  Statement recipes(from, "SELECT Code, Name, Category, PortionValue, PortionUnit, Note, Ingredients, Language, "
                          "Picture, SourceNum, Counter, Value, Main FROM Recipe");
  RecipeAdder addRecipe(to,
                        "INSERT INTO Recipe (Code, Name, Category, PortionValue, PortionUnit, Note, Ingredients, "
                        "Language, Picture, SourceNum, Counter, Value, Main) "
                        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13)",
                        carrier);
  Statement addLine(to, "INSERT INTO Details (CodeRecipe, SecondCode, Name, Type, Preparation, Qty, Unit, Position) "
                        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
  while (recipes.row()) {
    run(to, "SAVEPOINT recipe");
    addRecipe(++code, recipes.get());
    if (auto lines = received.find(sqlite3_column_int64(recipes.get(), 0)); lines != received.end()) {
      for (const auto& line : lines->second) {
        sqlite3_bind_int64(addLine.get(), 1, code);
        for (int c = 0; c < 5; ++c) sqlite3_bind_value(addLine.get(), c + 2, line[static_cast<size_t>(c)]);
        if (sqlite3_value_type(line[5]) != SQLITE_NULL) sqlite3_bind_int64(addLine.get(), 7, carrier.carry(3, line[5]));
        sqlite3_bind_int64(addLine.get(), 8, ++position);
        addLine.row();
        addLine.done();
      }
    }
    run(to, "RELEASE recipe");
  }
  recipes.done();
  run(to, "COMMIT");
  for (auto& [recipe, lines] : received)
    for (auto& line : lines)
      for (sqlite3_value* v : line) sqlite3_value_free(v);
  sqlite3_close(from);
}

// Each iteration exports through the program, then does the same with raw
// sqlite3.
void BM_Export(benchmark::State& state) {
  database();
  const std::string target = gstrProgramPath + "Outbox/raw.cmc";
  sqlite3* from = bench::openRaw(BenchDatabase::path());
  bench::compareSeconds(
      state,
      [&] {
        RecipeExport x;
        x.mstrExportFileName = "bench.cmc";
        const double s = bench::seconds([&] { x.CreateExportDB(); });
        if (x.mblnExportError) state.SkipWithError("export failed");
        fs::remove(x.fctExportPath());
        return s;
      },
      [&] {
        const double s = bench::seconds([&] { rawExport(from, target); });
        fs::remove(target);
        return s;
      });
  sqlite3_close(from);
  state.counters["recipes"] = BasketSize;
}
BENCHMARK(BM_Export)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);

// Each iteration merges the basket's export through the program, then the
// same file with raw sqlite3: both add 1,000 recipes to the same database.
void BM_Merge(benchmark::State& state) {
  database();
  const std::string file = exportBasket("received.cmc");
  const std::string copy = file + ".raw";
  fs::copy_file(file, copy);
  sqlite3* to = bench::openRaw(BenchDatabase::path());
  long merged = 0;
  bench::compareSeconds(
      state,
      [&] {
        InboxMerge merge;
        const double s =
            bench::seconds([&] { merge.fctImportDatabase(gstrProgramPath + "Inbox/", "received.cmc"); });
        if (merge.mblnImportError) state.SkipWithError("merge failed");
        merged += merge.mintImportedRecipes;
        // The program removes a merged file and forgets its note; here the
        // same file comes again, so the note goes, untimed.
        subForgetMerged("received.cmc", mail::fileDigest(gstrProgramPath + "Inbox/received.cmc"));
        return s;
      },
      [&] { return bench::seconds([&] { rawMerge(to, copy); }); });
  sqlite3_close(to);
  fs::remove(file);
  fs::remove(copy);
  state.counters["recipes"] = static_cast<double>(merged) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Merge)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);

}  // namespace
