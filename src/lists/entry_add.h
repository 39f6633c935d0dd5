#pragma once
// Adding a typed name to a list from its window.

#include <functional>

// Runs `findOrAdd` (a find-or-add of the name): its code, or -1 once the
// user was told the entry could not be added (text 1403), with the
// database's own reason when the database failed (locked, disk full).
long fctAddTypedEntry(const std::function<long()>& findOrAdd);
