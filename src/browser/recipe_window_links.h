#pragma once
// The windows of later subsystems that the recipe window opens. Each
// subsystem fills in its own entries when it is linked in; an entry left
// empty makes its command do nothing visible.

#include <functional>
#include <string>

struct RecipeWindowLinks {
  // fmEditRecipe, modal, on glngCurrentRecipeCode.
  std::function<void()> showEditRecipe;
  // fmShop, modal, on glngShopCode.
  std::function<void()> showShop;
  // fmShopList, modal.
  std::function<void()> showShopList;
  // fmEdit, modal: the text holds the mode going in ("41": the name of a new
  // shopping list) and the typed name coming out, "" when cancelled.
  std::function<void(std::string&)> showEditName;
  // fmMailer, modal: sends the basket's recipes.
  std::function<void()> showMailer;
  // fmSubmit, modal, on glngCurrentRecipeCode.
  std::function<void()> showSubmit;
  // fmPreview.fctPrintRecipeList with gintPrintMode 21: the recipe list
  // straight to the printer.
  std::function<void()> printRecipeList;
};

// The one set of entries.
RecipeWindowLinks& recipeWindowLinks();

// Runs an entry when it is filled in.
inline void runLink(const std::function<void()>& link) {
  if (link) link();
}
