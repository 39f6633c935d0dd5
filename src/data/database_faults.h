#pragma once
// Failures of the recipe database itself, not of what was written to it: it
// is locked, its disk is full or failing, or SQLite gave up the
// transaction. Work that meets one can be tried again later as it is.

#include <exception>

bool fctIsDatabaseFault(const std::exception& e);
