#pragma once
// The built-in keyword tree (table Keyword): created and filled once, when a
// database is brought to 2.0.0; read-only afterwards.

#include <span>

struct KeywordRow {
  long code;
  const char* name;
  long parent;  // negative for the eight roots: orders them, -10 first
};

// The eight roots in their display order.
std::span<const KeywordRow> keywordTreeRoots();
// The keywords below the roots, parents before children.
std::span<const KeywordRow> keywordTreeRows();

namespace jet {
class Database;
}

// Creates table Keyword in gdbRecipes and fills it with the tree; rows the
// primary index refuses are skipped.
bool fctCreateTableKeyword();
// The same on any database; errors go to the caller.
void createTableKeyword(const jet::Database& db);
