#pragma once
// The one generated database of the benchmarks: a 2.0.0 recipe database with
// the starter rows and 50,000 recipes of 10 ingredient lines each (500,000
// lines). English and French recipes from two chefs, each with a procedure of
// a few hundred bytes (some with a note after it); each line names an
// ingredient drawn from a fixed list of 60, and the recipe's search text
// holds the same words, so that ingredient searches select a realistic share.

#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace bench {

inline constexpr long kRecipes = 50000;
inline constexpr long kLinesPerRecipe = 10;
inline constexpr long kFirstCode = 11;

// Path of the database, generated on first use and kept between runs (in the
// temporary folder). Open it only to read; copyDatabase gives one to write.
const std::string& benchDatabase();
// A copy of it at `path`.
void copyDatabase(const std::string& path);
// A raw connection with the engine's JET collation and the layer's page
// cache size, as a baseline uses.
sqlite3* openRaw(const std::string& path);
// Reads every column of the current row as an application keeps it.
long long readRow(sqlite3_stmt* s);
// Runs `sql` (one ?1 bound to `bindInt` when given) and reads every row.
long long rawQuery(sqlite3* db, const char* sql, long bindInt = 0);

// A copy of the database in a folder of its own, open as gdbRecipes (the
// database and program path globals point there) until destroyed.
class OpenBenchDatabase {
 public:
  OpenBenchDatabase();
  ~OpenBenchDatabase();
  OpenBenchDatabase(const OpenBenchDatabase&) = delete;
  OpenBenchDatabase& operator=(const OpenBenchDatabase&) = delete;
  const std::filesystem::path& folder() const { return root_; }

 private:
  std::filesystem::path root_;
};

}  // namespace bench
