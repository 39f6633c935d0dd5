#pragma once
// Builds the nutrient database (Cvs_Nut.mdb) from the USDA SR21 files.

#include <string>

#include "platform/jet/database.h"

namespace schema {

// Creates the tables N_Item, N_Details, N_Measure, N_Name and N_Weight, empty.
void createNutrientTables(const jet::Database& db);

struct NutrientCounts {
  long foods = 0;
  long values = 0;
  long measures = 0;
  long weights = 0;
};

// Reads ABBREV.txt, FOOD_DES.txt and WEIGHT.txt from `usdaFolder` and writes
// a new database at `path` (which must not exist). Throws on bad input.
NutrientCounts buildNutrientDatabase(const std::string& usdaFolder, const std::string& path);

}  // namespace schema
