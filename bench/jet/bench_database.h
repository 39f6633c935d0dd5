#pragma once
// The generated benchmark database: 50,000 recipes and 500,000 lines.

#include <sqlite3.h>

#include <string>

namespace jet_bench {

inline constexpr int kRecipes = 50000;
inline constexpr int kLinesPerRecipe = 10;

// Path of the database, generated on first use (kept between runs).
const std::string& benchDatabase();
// A raw connection with the JET collation, as the baseline uses.
sqlite3* openRaw(const std::string& path);

}  // namespace jet_bench
