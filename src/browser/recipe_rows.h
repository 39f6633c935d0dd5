#pragma once
// The recipe window's work on whole recipes in gdbRecipes: creating the
// placeholder of a new recipe, copying, deleting, the basket flag, and the
// small look-ups around them. Nothing here touches a window.

#include <string>

namespace browser {

// Creates a new recipe of glngRecipeLanguage with one empty line in one
// transaction (the empty entries it has to add included) and makes it
// current (glngCurrentRecipeCode, gstrRecipeName, gstrCategoryName,
// gdblServings). On failure everything is rolled back and the four values
// are those of before. The Used flags are refreshed either way.
bool fctCreateNewRecipeCode();

// The chef a new recipe gets (fctSourceForNewRecipe).
long fctGetOneSourceForNewRecipe();
// Code of the first recipe by name; 0 when there is none.
long fctGetFirstRecipeCode();
// A unit's name: "" for code 0 (no query), " " when no unit has the code.
std::string fctGetUnitStr(long unitCode);
// A chef's name: "" for a Null name, " " when no chef has the code.
std::string fctGetSourceText(long sourceNum);

// Copies recipe `code` and its lines (not times, keywords or nutrient
// links) as "<name> (Copy)", in one transaction. Returns the copy's code,
// 0 when the recipe does not exist, -1 when the copy failed (nothing kept).
long fctCopyRecipeRows(long code);

// Deletes the recipe with its lines and keywords in one transaction; False
// when it was rolled back.
bool fctDeleteRecipeRows(long code);

// Sets Recipe.Selected (the basket flag) of one recipe.
enum class FlagChange { Changed, AlreadySet, NoRecipe };
FlagChange fctSetBasketFlag(long code, bool inBasket);
// Number of recipes in the basket; -1 when it cannot be counted.
long fctBasketCount();

// The servings of a recipe as stored (PortionValue). The amounts are
// stored per serving and so follow; the nutrient links' numbers of measures
// (QtyW) are for the whole recipe and are scaled along, so that the
// nutrients of one serving stay the same.
void subStoreServings(long code, double servings);

// Number of items of a shopping list.
long fctShopItemCount(long shopCode);

}  // namespace browser
