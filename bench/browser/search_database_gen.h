#pragma once
// A recipe database of many generated recipes for the browser benchmarks:
// English and French recipes from two chefs, each with eight ingredient
// words drawn from a fixed list, so that ingredient searches select a
// realistic share of them.

#include <filesystem>
#include <string>

// Creates the file at `path` (2.0.0, starter rows) with `count` recipes.
void createGeneratedSearchDatabase(const std::string& path, long count);

// Such a database in a folder of its own, open as gdbRecipes (with the
// database and program path globals pointing there) until destroyed.
class GeneratedSearchDatabase {
 public:
  explicit GeneratedSearchDatabase(long count);
  ~GeneratedSearchDatabase();
  GeneratedSearchDatabase(const GeneratedSearchDatabase&) = delete;
  GeneratedSearchDatabase& operator=(const GeneratedSearchDatabase&) = delete;

 private:
  std::filesystem::path root_;
};
