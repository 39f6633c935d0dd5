#pragma once
// Reader of the USDA National Nutrient Database for Standard Reference,
// release 21 (public domain), in its abbreviated ASCII form: ABBREV.txt,
// FOOD_DES.txt and WEIGHT.txt. Fields are separated by '^', texts stand
// between '~', lines end in CR LF, characters are Latin-1.

#include <string>
#include <string_view>
#include <vector>

namespace usda {

struct Food {
  long code = 0;     // NDB number
  std::string name;  // long description, UTF-8
};

struct NutrientValue {
  long code = 0;      // NDB number of the food
  long nutrient = 0;  // USDA nutrient number (203 protein, 208 energy ...)
  double value = 0;   // per 100 g
};

struct Weight {
  long code = 0;            // NDB number of the food
  double amount = 0;        // 1, 0.5 ...
  std::string description;  // "cup", "tbsp" ...
  double grams = 0;         // grams of `amount` of that measure
};

// A nutrient that ABBREV.txt carries: its column, USDA number, name and unit.
struct NutrientColumn {
  int column;  // 0-based field index in an ABBREV.txt line
  long number;
  const char* name;
  const char* unit;
};
const std::vector<NutrientColumn>& abbrevColumns();

// Splits one line into its fields: '~' quotes removed, text converted from
// Latin-1 to UTF-8, the trailing CR dropped.
std::vector<std::string> splitLine(std::string_view line);

// Parsers of whole file contents. A malformed line throws std::runtime_error
// naming the file and the line number. Empty nutrient fields (no value in
// the release) give no NutrientValue.
std::vector<Food> parseFoods(std::string_view foodDes);
std::vector<NutrientValue> parseNutrients(std::string_view abbrev);
std::vector<Weight> parseWeights(std::string_view weight);

// The household measure text stored in N_Measure: "1 cup", "0.5 cup".
std::string measureText(double amount, const std::string& description);

}  // namespace usda
