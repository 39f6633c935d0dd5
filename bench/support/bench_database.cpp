/*
 * Generates the recipe database the benchmarks share, and provides raw access to it and private
 * copies of it. The first call of benchDatabase creates the schema through the fixtures, fills it
 * with raw inserts and then lets the layer add its own indexes; later calls and runs reuse the
 * file. openRaw, readRow and rawQuery form the sqlite3 baseline. OpenBenchDatabase instead copies
 * the file and points the program's globals at the copy, so code that works on those globals can
 * write to it.
 */
#include "bench_database.h"

#include <array>
#include <random>
#include <stdexcept>

#include "data/fixtures/fixtures.h"
#include "data/globals.h"
#include "data/helper_indexes.h"
#include "platform/jet/dao.h"
#include "platform/jet/detail/text_rules.h"
#include "starter_rows.h"

namespace bench {

namespace {

namespace fs = std::filesystem;

// The array size must match the list, since missing entries would be null pointers that the
// generator could draw. With ten draws from 60 words, a given word is in about 15% of the recipes
// (1 - (59/60)^10), or some 7,700 of them.
constexpr std::array<const char*, 60> Words = {
    "tomato",  "basil",    "parsley",  "garlic",   "onion",    "flour",   "butter",  "sugar",   "egg",
    "milk",    "cream",    "cheese",   "beef",     "pork",     "chicken", "rice",    "pasta",   "potato",
    "carrot",  "celery",   "leek",     "pepper",   "salt",     "olive oil", "lemon", "lime",    "orange",
    "apple",   "pear",     "walnut",   "peanut",   "almond",   "honey",   "vanilla", "cinnamon", "nutmeg",
    "thyme",   "rosemary", "oregano",  "cumin",    "paprika",  "ginger",  "soy sauce", "vinegar", "mustard",
    "spinach", "zucchini", "eggplant", "mushroom", "shrimp",   "salmon",  "tuna",    "bean",    "lentil",
    "chickpea", "corn",    "yogurt",   "chocolate", "coffee",  "wine"};

// Steps of a procedure; a recipe takes three to eight of them.
constexpr std::array<const char*, 14> Steps = {
    "Preheat the oven to 180 degrees and butter a deep baking dish.",
    "Wash, peel and cut the vegetables into pieces of the same size, so that they cook evenly.",
    "Melt the butter in a heavy pan over a low heat, add the onion and let it soften without colouring.",
    "Whisk the eggs with the sugar until pale, then fold in the flour a spoonful at a time.",
    "Season with salt and pepper.",
    "Pour in the stock, bring to the boil, then lower the heat and simmer for twenty minutes, stirring now and then.",
    "Brown the meat on every side in hot oil, in two batches so that the pan stays hot.",
    "Add the herbs and the garlic and cook for one more minute.",
    "Leave to rest for ten minutes before serving.",
    "Blend until smooth, pass through a fine sieve and keep warm.",
    "Spread the mixture in the dish, cover with the cheese and bake for thirty-five minutes, until golden on top.",
    "Cook the pasta in plenty of salted water until just tender; drain, keeping a cup of the water.",
    "Toss everything together, taste, and adjust the seasoning.",
    "Serve at once on warm plates.",
};
// Notes after the procedure's end mark, on some recipes.
constexpr std::array<const char*, 4> Notes = {
    "Keeps for two days in the refrigerator, covered.",
    "The dough can be made the day before and kept cold; take it out an hour before rolling it out.",
    "From my grandmother's notebook. She used lard instead of butter and baked it in the bread oven after the "
    "loaves, when the heat was going down.",
    "Half the quantities make a starter for four.",
};

// A procedure of a few hundred bytes: steps between paragraph marks, and on
// a third of the recipes a note after the end mark.
std::string procedure(std::mt19937& random, long i) {
  // Both bounds are inclusive, hence the - 1 on the index. Steps are drawn independently, so one
  // may occur twice in a procedure.
  std::uniform_int_distribution<std::size_t> count(3, 8), step(0, Steps.size() - 1);
  std::string text;
  for (std::size_t n = count(random); n > 0; --n) text += std::string(text.empty() ? "" : "¶") + Steps[step(random)];
  // Dividing by 3 first makes the notes take turns: recipe 0 gets the first, 3 the second, 9 the
  // fourth and 12 the first again.
  if (i % 3 == 0) text += std::string("¤") + Notes[static_cast<std::size_t>(i / 3) % Notes.size()];
  return text;
}

// Compares by the layer's own rules, so that text under the JET collation sorts alike on a raw
// connection. The lengths are in bytes.
int collate(void*, int na, const void* a, int nb, const void* b) {
  return jet::detail::compareText(std::string_view(static_cast<const char*>(a), static_cast<size_t>(na)),
                                  std::string_view(static_cast<const char*>(b), static_cast<size_t>(nb)));
}

void check(sqlite3* db, int rc) {
  if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) throw std::runtime_error(sqlite3_errmsg(db));
}

// The caller owns the statement and must finalize it before closing the connection.
sqlite3_stmt* prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* s = nullptr;
  check(db, sqlite3_prepare_v2(db, sql, -1, &s, nullptr));
  return s;
}

// Runs an insert and resets it, since a statement has to be reset before new values can be bound.
// Bindings survive the reset, so callers set every parameter again for each row.
void step(sqlite3* db, sqlite3_stmt* s) {
  check(db, sqlite3_step(s));
  sqlite3_reset(s);
}

// The journal is off, so a failure halfway cannot be rolled back. The path must therefore be one
// the caller can throw away, as benchDatabase does with its temporary name.
void generate(const std::string& path) {
  fixtures::createRecipeDatabase(path, schema::Version::V200).Close();
  sqlite3* raw = openRaw(path);
  // A file being generated needs no journal; a large cache keeps the one
  // transaction from spilling pages.
  check(raw, sqlite3_exec(raw, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; PRAGMA cache_size=-262144", nullptr,
                          nullptr, nullptr));
  check(raw, sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr));
  // The numbered parameters tie each value to its bind call, whatever their order in the text:
  // Note takes ?8, which is bound last.
  sqlite3_stmt* recipe = prepare(raw,
                                 "INSERT INTO Recipe (Code, Name, Category, PortionValue, PortionUnit, Note, "
                                 "Ingredients, Language, Selected, SourceNum, [Counter], [Value], Main) "
                                 "VALUES (?1, ?2, ?3, 4, ?4, ?8, ?5, ?6, 0, ?7, 0, 0, -1)");
  sqlite3_stmt* line = prepare(raw,
                               "INSERT INTO Details (CodeRecipe, Name, Type, Qty, Position, Unit, SecondCode) "
                               "VALUES (?1, ?2, 1, 0.5, ?3, ?4, 0)");
  // The fixed seed makes the data repeatable with the same standard library. Names, ingredients
  // and procedures all draw from this one sequence, so an added or moved draw changes everything
  // after it.
  std::mt19937 random(20261212);
  std::uniform_int_distribution<std::size_t> word(0, Words.size() - 1);
  long position = 0;
  for (long i = 0; i < kRecipes; ++i) {
    const long code = kFirstCode + i;
    // Every fifth recipe (i = 4, 9, 14 and so on) has language 2.
    const long language = i % 5 == 4 ? 2 : 1;
    std::string ingredients;
    for (long l = 0; l < kLinesPerRecipe; ++l) {
      const char* w = Words[word(random)];
      ingredients += std::string(l ? " " : "") + w;
      sqlite3_bind_int64(line, 1, code);
      // SQLITE_STATIC avoids a copy and is valid because the words are string literals, which
      // outlive the statement.
      sqlite3_bind_text(line, 2, w, -1, SQLITE_STATIC);
      sqlite3_bind_int64(line, 3, ++position);
      sqlite3_bind_int64(line, 4, schema::emptyUnitCode(language) + 1 + l % 4);
      step(raw, line);
    }
    // The number at the end keeps the names distinct even when the same two words are drawn again.
    const std::string name = std::string(Words[word(random)]) + " " + Words[word(random)] + " " + std::to_string(i);
    sqlite3_bind_int64(recipe, 1, code);
    sqlite3_bind_text(recipe, 2, name.c_str(), -1, SQLITE_TRANSIENT);
    // Uses the ten codes after the language's empty category. Language 2 has only i % 10 = 4 or 9,
    // so its recipes fall into two of its ten, the fifth and the tenth.
    sqlite3_bind_int64(recipe, 3, schema::emptyCategoryCode(language) + 1 + i % 10);
    sqlite3_bind_int64(recipe, 4, schema::emptyPortionUnitCode(language));
    sqlite3_bind_text(recipe, 5, ingredients.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(recipe, 6, language);
    sqlite3_bind_int64(recipe, 7, i % 2);
    const std::string note = procedure(random, i);
    sqlite3_bind_text(recipe, 8, note.c_str(), -1, SQLITE_TRANSIENT);
    step(raw, recipe);
  }
  sqlite3_finalize(recipe);
  sqlite3_finalize(line);
  check(raw, sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr));
  sqlite3_close(raw);
  // The layer's own indexes, as an open by the program leaves them.
  auto db = jet::DBEngine::OpenDatabase(path);
  subEnsureHelperIndexes(db);
  db.Close();
}

}  // namespace

// Fails on a missing file instead of creating one. The caller closes the connection.
sqlite3* openRaw(const std::string& path) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
    throw std::runtime_error("cannot open " + path);
  sqlite3_create_collation_v2(db, "JET", SQLITE_UTF8, nullptr, collate, nullptr);
  // The page cache the layer gives each connection.
  check(db, sqlite3_exec(db, "PRAGMA cache_size = -16384", nullptr, nullptr, nullptr));
  return db;
}

// Fetches each value by its stored type and copies text into a string. The sum gives callers a
// result that depends on the data, to pass to DoNotOptimize: a row of 11, 'soup' and 2.7 gives 11
// + 4 + 2 = 17. Nulls and blobs add nothing.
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

// A bindInt of 0 means that there is no parameter, so zero itself cannot be bound this way. The
// statement is prepared and finalized on each call, and that cost is part of the baseline.
long long rawQuery(sqlite3* db, const char* sql, long bindInt) {
  sqlite3_stmt* s = prepare(db, sql);
  if (bindInt) sqlite3_bind_int64(s, 1, bindInt);
  long long sum = 0;
  while (sqlite3_step(s) == SQLITE_ROW) sum += readRow(s);
  sqlite3_finalize(s);
  return sum;
}

const std::string& benchDatabase() {
  // Initialized once per process; if generation throws, the next call tries again.
  static const std::string path = [] {
    auto dir = fs::temp_directory_path() / "cookvault-bench";
    fs::create_directories(dir);
    // The name changes with what the generator writes.
    std::string file = (dir / "recipes-50000x10-v4.cmc").string();
    if (!fs::exists(file)) {
      try {
        // Clears what an interrupted run may have left, so that generation starts from nothing.
        fs::remove(file + ".tmp");
        generate(file + ".tmp");
        // Only a completed file gets the final name, which is what the exists test above relies
        // on.
        fs::rename(file + ".tmp", file);
      } catch (...) {
        std::error_code ignored;
        // The overload with an error code does not throw, so the exception that gets rethrown is
        // the one from the generation.
        fs::remove(file + ".tmp", ignored);
        throw;
      }
    }
    return file;
  }();
  return path;
}

void copyDatabase(const std::string& path) {
  fs::copy_file(benchDatabase(), path, fs::copy_options::overwrite_existing);
}

// The random number in the folder name keeps programs running side by side apart. Within one
// program the globals are shared, so only one of these objects should exist at a time.
OpenBenchDatabase::OpenBenchDatabase() {
  root_ = fs::temp_directory_path() / ("cookvault-bench-" + std::to_string(std::random_device{}()));
  fs::create_directories(root_);
  // Ends in a slash because file names are appended to it directly.
  gstrDatabasePath = root_.string() + "/";
  gstrDatabaseName = "Recipes.cmc";
  gstrProgramPath = gstrDatabasePath;
  copyDatabase(gstrDatabasePath + gstrDatabaseName);
  gdbRecipes = jet::DBEngine::OpenDatabase(gstrDatabasePath + gstrDatabaseName);
  gblnDatabaseOpen = true;
}

// Closes the database before deleting its folder. The error code keeps a failed deletion from
// throwing out of the destructor.
OpenBenchDatabase::~OpenBenchDatabase() {
  gdbRecipes.Close();
  gblnDatabaseOpen = false;
  std::error_code ignored;
  fs::remove_all(root_, ignored);
}

}  // namespace bench
