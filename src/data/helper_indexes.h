#pragma once
// Indexes the recipe database keeps beside its own catalogue, so that the
// per-recipe reads (lines of a recipe, a recipe by code, the highest code or
// position) seek instead of scanning every line.

#include "platform/jet/database.h"

// Creates the missing ones; a file that cannot be written keeps working
// without them.
void subEnsureHelperIndexes(const jet::Database& db);
