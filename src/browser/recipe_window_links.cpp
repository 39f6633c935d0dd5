#include "browser/recipe_window_links.h"

namespace {
RecipeWindowLinks gNoLinks;
RecipeWindowLinks* gLinks = nullptr;
}  // namespace

void setRecipeWindowLinks(RecipeWindowLinks* links) { gLinks = links; }
RecipeWindowLinks& recipeWindowLinks() { return gLinks ? *gLinks : gNoLinks; }
