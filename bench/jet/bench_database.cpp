/*
 * Builds and opens a generated recipe database kept in the temporary folder. benchDatabase
 * generates it once: the schema goes in through the jet layer, and the rows through raw sqlite3 in
 * one transaction. openRaw is both the generator's connection and the one handed to callers, so
 * they share the JET collation registered there.
 */
#include "bench_database.h"

#include <filesystem>
#include <stdexcept>

#include "platform/jet/dao.h"
#include "platform/jet/detail/text_rules.h"

namespace jet_bench {

namespace {

// The lengths are byte counts and the text is not guaranteed to end in a null, so the views are
// built from pointer and length. Using the layer's compareText gives raw queries the same text
// order.
int collate(void*, int na, const void* a, int nb, const void* b) {
  return jet::detail::compareText(std::string_view(static_cast<const char*>(a), static_cast<size_t>(na)),
                                  std::string_view(static_cast<const char*>(b), static_cast<size_t>(nb)));
}

// DONE and ROW count as success so that results of sqlite3_step can pass through here as well as
// those of sqlite3_exec.
void check(sqlite3* db, int rc) {
  if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) throw std::runtime_error(sqlite3_errmsg(db));
}

const char* kWords[] = {"tomato", "basil", "garlic", "onion", "flour", "sugar", "butter", "egg",
                        "milk", "salt", "pepper", "olive oil", "lemon", "parsley", "rice", "chicken"};

void generate(const std::string& path) {
  {
    jet::Database db = jet::DBEngine::CreateDatabase(path);
    // The inserts below name no columns, so their values follow this column order; adding or
    // moving a column means changing them too.
    const char* schema[] = {
        "CREATE TABLE Recipe (Code LONG, Name TEXT(150), Category LONG, PortionValue DOUBLE, PortionUnit LONG, "
        "Note MEMO, Ingredients MEMO, Language BYTE, Picture TEXT(30), Selected BIT, SourceNum LONG)",
        "CREATE TABLE Category (Code LONG, Name TEXT(100), Language BYTE, Selected BIT, Used BIT)",
        "CREATE TABLE Details (CodeRecipe LONG, Name TEXT(255), Type BYTE, Qty DOUBLE, Position LONG, Unit LONG)",
        "CREATE INDEX Unit ON Details (Unit)",
    };
    for (const char* s : schema) db.Execute(s, jet::dbFailOnError);
  }
  sqlite3* raw = openRaw(path);
  // One transaction covers all the rows; without it each insert would commit by itself.
  check(raw, sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr));
  sqlite3_stmt* cat = nullptr;
  sqlite3_prepare_v2(raw, "INSERT INTO Category VALUES (?1, ?2, 1, -1, -1)", -1, &cat, nullptr);
  for (int c = 1; c <= 20; ++c) {
    std::string name = "Category " + std::to_string(c);
    sqlite3_bind_int(cat, 1, c);
    sqlite3_bind_text(cat, 2, name.c_str(), -1, SQLITE_TRANSIENT);
    check(raw, sqlite3_step(cat));
    sqlite3_reset(cat);
  }
  sqlite3_finalize(cat);
  sqlite3_stmt* rec = nullptr;
  sqlite3_prepare_v2(raw, "INSERT INTO Recipe VALUES (?1, ?2, ?3, 4, 1, 'Mix and cook.', ?4, 1, NULL, ?5, 0)", -1,
                     &rec, nullptr);
  sqlite3_stmt* line = nullptr;
  sqlite3_prepare_v2(raw, "INSERT INTO Details VALUES (?1, ?2, 0, 0.5, ?3, 2)", -1, &line, nullptr);
  int position = 0;
  unsigned seed = 12345;
  // A linear congruential generator with a fixed seed, so each generation gives the same data. It
  // returns 15 bits of the state: the first call gives 21468, and 21468 % 16 = 12 picks "lemon".
  auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
  for (int r = 0; r < kRecipes; ++r) {
    std::string ingredients;
    for (int l = 0; l < kLinesPerRecipe; ++l) {
      // "basil" in about one recipe of ten.
      const char* w = kWords[next() % 16];
      if (std::string_view(w) == "basil" && next() % 2) w = "thyme";
      ingredients += std::string(ingredients.empty() ? "" : " ") + w;
      std::string name = std::string(w) + ", fresh";
      sqlite3_bind_int(line, 1, 11 + r);
      sqlite3_bind_text(line, 2, name.c_str(), -1, SQLITE_TRANSIENT);
      // Positions run on across recipes, from 1 to 500,000.
      sqlite3_bind_int(line, 3, ++position);
      check(raw, sqlite3_step(line));
      sqlite3_reset(line);
    }
    std::string name = "Recipe " + std::to_string(next()) + " " + kWords[r % 16];
    sqlite3_bind_int(rec, 1, 11 + r);
    sqlite3_bind_text(rec, 2, name.c_str(), -1, SQLITE_TRANSIENT);
    // Gives categories 1 to 20, the codes inserted above, so each recipe has a match in a join.
    sqlite3_bind_int(rec, 3, 1 + r % 20);
    sqlite3_bind_text(rec, 4, ingredients.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(rec, 5, r % 7 == 0 ? -1 : 0);
    check(raw, sqlite3_step(rec));
    sqlite3_reset(rec);
  }
  sqlite3_finalize(rec);
  sqlite3_finalize(line);
  check(raw, sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr));
  sqlite3_close(raw);
}

}  // namespace

sqlite3* openRaw(const std::string& path) {
  sqlite3* db = nullptr;
  // Without the CREATE flag a missing file is an error instead of a new empty database.
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
    throw std::runtime_error("cannot open " + path);
  sqlite3_create_collation_v2(db, "JET", SQLITE_UTF8, nullptr, collate, nullptr);
  return db;
}

const std::string& benchDatabase() {
  static const std::string path = [] {
    auto dir = std::filesystem::temp_directory_path() / "cookvault-jet-bench";
    std::filesystem::create_directories(dir);
    std::string file = (dir / "bench-v1.cmc").string();
    if (!std::filesystem::exists(file)) {
      try {
        // Generating under another name and renaming at the end means that a file under the final
        // name is a finished one.
        generate(file + ".tmp");
        std::filesystem::rename(file + ".tmp", file);
      } catch (...) {
        std::filesystem::remove(file + ".tmp");
        throw;
      }
    }
    return file;
  }();
  return path;
}

}  // namespace jet_bench
