#pragma once
// The windows of later subsystems that the recipe window opens. Each
// subsystem installs its part when it is linked in; until then a command
// that needs one of them does nothing visible.

#include <string>

class RecipeWindowLinks {
 public:
  virtual ~RecipeWindowLinks() = default;

  // fmEditRecipe, modal, on glngCurrentRecipeCode.
  virtual void showEditRecipe() {}
  // fmSearch, modeless.
  virtual void showSearch() {}
  // Hides or unloads fmSearch when the recipe window goes.
  virtual void unloadSearch() {}
  // fmShop, modal, on glngShopCode.
  virtual void showShop() {}
  // fmShopList, modal.
  virtual void showShopList() {}
  // fmEdit, modal: `editText` holds the mode going in ("41": a new shopping
  // list's name) and the typed name coming out, "" when cancelled.
  virtual void showEditName(std::string& editText) { editText.clear(); }
  // fmMailer, modal: sends the basket's recipes.
  virtual void showMailer() {}
  // fmSubmit, modal, on glngCurrentRecipeCode.
  virtual void showSubmit() {}
  // fmPreview.fctPrintRecipeList with gintPrintMode 21: the recipe list
  // straight to the printer.
  virtual void printRecipeList() {}
};

// nullptr removes them; the caller keeps the object alive.
void setRecipeWindowLinks(RecipeWindowLinks* links);
RecipeWindowLinks& recipeWindowLinks();
