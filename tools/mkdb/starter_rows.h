#pragma once
// The rows a new 2.0.0 recipe database starts with: the three languages,
// each language's empty entries and common units, portion units and
// categories, the two chefs and a few unwanted words.

#include <initializer_list>
#include <string>
#include <utility>

#include "platform/jet/database.h"
#include "platform/vb/variant.h"

namespace schema {

// Adds one row through an updatable recordset (values bound, never pasted
// into SQL).
void insertRow(const jet::Database& db, const std::string& table,
               std::initializer_list<std::pair<const char*, vb::Variant>> values);

// Languages 1 English, 2 Français, 3 Deutsch; `usedLanguages` marks the ones
// recipes use (Used and Selected), the others are neither.
void addStarterRows(const jet::Database& db, std::initializer_list<long> usedLanguages = {1, 2});

// Codes of the starter rows, for callers that add recipes.
long emptyCategoryCode(long language);
long emptyUnitCode(long language);
long emptyPortionUnitCode(long language);

}  // namespace schema
