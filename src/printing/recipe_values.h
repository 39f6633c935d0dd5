#pragma once
// What one recipe of the recipe document prints, read from the recipe query.

#include <string>

namespace printing {

struct RecipeValues {
  long code = 0;
  std::string name, category, preparation, cooking;
  std::string servings;  // PortionValue as text; also the quantities' multiplier
  std::string portionUnit;
  std::string picture;  // the file in Photos, "" when there is none
  std::string note;
};

}  // namespace printing
