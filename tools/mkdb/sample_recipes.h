#pragma once
// The sample recipes of the shipped database, in English and French, with
// ingredient lines linked to USDA foods and measures.

#include <string>
#include <vector>

#include "platform/jet/database.h"

namespace schema {

// Adds the samples to `recipes` (a 2.0.0 database with the starter rows);
// measures are looked up in `nutrients`. Throws when a food or measure is
// missing there.
void addSampleRecipes(const jet::Database& recipes, const jet::Database& nutrients);

// Picture file names the samples use, for the picture tool.
std::vector<std::string> samplePictureNames();

}  // namespace schema
