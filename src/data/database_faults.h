#pragma once
// Failures of the recipe database itself, not of what was written to it: it
// is locked, its disk is full or failing, or SQLite gave up the
// transaction. Work that meets one can be tried again later as it is.

#include <exception>
#include <string>

bool fctIsDatabaseFault(const std::exception& e);

// A write the database refused, as the program says it: what became of the
// value (interface text `text`), then the database's own reason.
std::string fctRefusedWriteMessage(long text, const std::exception& e);
