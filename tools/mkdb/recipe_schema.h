#pragma once
// Empty recipe databases at the schema versions the program opens (1.0.0,
// 1.1.0, 2.0.0), and the tables of the nutrient database. Used by mkdb for
// the shipped databases and by the test fixtures.

#include <string>

#include "platform/jet/database.h"

namespace schema {

enum class Version { V100, V110, V200 };

// "1.0.0", "1.1.0", "2.0.0".
std::string versionText(Version version);

// Creates the file with every table and index of that version and its one
// Version row; 2.0.0 also holds the keyword tree. No other rows. 1.1.0 keeps
// the column order an upgrade from 1.0.0 leaves (re-typed columns last).
jet::Database createRecipeDatabase(const std::string& path, Version version);

}  // namespace schema
