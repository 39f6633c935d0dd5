/*
 * Keeps one shared link table, constructed on the first call.
 */
#include "browser/recipe_window_links.h"

RecipeWindowLinks& recipeWindowLinks() {
  static RecipeWindowLinks links;
  return links;
}
