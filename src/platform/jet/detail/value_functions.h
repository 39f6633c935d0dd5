#pragma once
// SQLite functions that give statements Jet's value rules: jet_add (+),
// jet_idiv (\) and jet_date (the check of a value stored in a Date column).

#include <sqlite3.h>

namespace jet::detail {

void registerValueFunctions(sqlite3* db);

}  // namespace jet::detail
