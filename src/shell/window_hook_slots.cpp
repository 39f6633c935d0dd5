#include "shell/other_window_hooks.h"
#include "shell/recipe_window_hooks.h"

namespace {
RecipeWindowHooks gNoRecipeWindow;
RecipeWindowHooks* gRecipeHooks = nullptr;
OtherWindowHooks gNoOtherWindows;
OtherWindowHooks* gOtherHooks = nullptr;
}  // namespace

void setRecipeWindowHooks(RecipeWindowHooks* hooks) { gRecipeHooks = hooks; }
RecipeWindowHooks& recipeWindowHooks() { return gRecipeHooks ? *gRecipeHooks : gNoRecipeWindow; }
void setOtherWindowHooks(OtherWindowHooks* hooks) { gOtherHooks = hooks; }
OtherWindowHooks& otherWindowHooks() { return gOtherHooks ? *gOtherHooks : gNoOtherWindows; }
