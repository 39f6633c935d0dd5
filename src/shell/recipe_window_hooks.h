#pragma once
// What the main window asks of the recipe window fmRecipe2 and the search
// window fmSearch, which the recipe browser builds. It installs its hooks
// when it is linked in; until then these calls do nothing.

class RecipeWindowHooks {
 public:
  virtual ~RecipeWindowHooks() = default;

  // fmRecipe2.Show, modeless, as a child of the main window.
  virtual void showRecipeWindow() {}
  // Unload fmRecipe2 and release it (its unload closes the database).
  virtual void unloadRecipeWindow() {}
  // Unload fmSearch and release it.
  virtual void unloadSearchWindow() {}

  // A reference list (categories, units, portion units, chefs) may have
  // changed: the open search window reads its lists again and searches
  // again, and the recipe on show is read again with its current names.
  virtual void subReadNamesAgain() {}

  // The recipe window's commands behind the Recipe menu.
  virtual void subTlBarSearch() {}
  virtual void subAddNewRecipe() {}
  virtual void subModifyExistingRecipe() {}
  virtual void subTlBarDeleteItem() {}
  virtual void subTlBarCopyRecipe() {}
  virtual void subTlBarPreviousRecipe() {}
  virtual void subTlBarNextRecipe() {}
  virtual void subTlBarShopping() {}
  virtual void subTlBarSendEmail() {}
  virtual void subTlBarCheckEmail() {}
  virtual void subTlBarSubmit() {}
  virtual void subTlBarOptions() {}
  virtual void subTlBarPrint() {}
  virtual void subTlBarPreview() {}
};

// nullptr removes them; the caller keeps the object alive.
void setRecipeWindowHooks(RecipeWindowHooks* hooks);
RecipeWindowHooks& recipeWindowHooks();
