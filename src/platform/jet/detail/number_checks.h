#pragma once
// Files written by earlier builds check a Double field against a list of
// three types, which SQLite tests through a temporary index built and freed
// for every row written. Such checks are rewritten in place, once.

#include <sqlite3.h>

#include <string>

namespace jet::detail {

// Renews the checks of the file at `path`, open on `layer` (ours, writable,
// not in a transaction); a file that cannot be written now, or whose renewed
// tables would not read back with the same columns, keeps its checks, which
// stay correct, only slower.
void renewNumberChecks(sqlite3* layer, const std::string& path);

}  // namespace jet::detail
