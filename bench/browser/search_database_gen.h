#pragma once
// A recipe database of many generated recipes for the search benchmarks:
// English and French recipes from two chefs, each with eight ingredient
// words drawn from a fixed list, so that ingredient searches select a
// realistic share of them.

#include <string>

// Creates the file at `path` (2.0.0, starter rows) with `count` recipes.
void createGeneratedSearchDatabase(const std::string& path, long count);
