// Builds the nutrient database from the USDA SR21 files:
//   mknutrients USDA_FOLDER OUT

#include <cstdio>
#include <exception>

#include "build_into.h"
#include "nutrient_db.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: mknutrients USDA_FOLDER OUT\n");
    return 2;
  }
  try {
    schema::NutrientCounts counts;
    // buildInto returns nothing, so the callback stores the counts in a captured variable. They
    // are printed after the rename, which means that a printed line stands for a file already
    // under its final name.
    schema::buildInto(argv[2], [&](const std::string& p) { counts = schema::buildNutrientDatabase(argv[1], p); });
    std::printf("%s: %ld foods, %ld nutrient values, %ld measures, %ld weights\n", argv[2], counts.foods, counts.values,
                counts.measures, counts.weights);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "mknutrients: %s\n", e.what());
    return 1;
  }
  return 0;
}
