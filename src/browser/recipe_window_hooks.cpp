// The main window reaches the recipe window through these hooks; they are
// installed as soon as the program links the recipe browser.

#include "browser/recipe_browser_hooks.h"

#include "browser/fmRecipe2.h"
#include "browser/fmSearch.h"
#include "data/globals.h"
#include "shell/recipe_window_hooks.h"

namespace {

// Runs a command of the recipe window when it is loaded.
template <class F>
void onRecipeWindow(F command) {
  if (vb::isLoaded<fmRecipe2>()) command(vb::form<fmRecipe2>());
}

class BrowserHooks : public RecipeWindowHooks {
 public:
  void showRecipeWindow() override { vb::form<fmRecipe2>().Show(); }
  void unloadRecipeWindow() override {
    if (!vb::isLoaded<fmRecipe2>()) return;
    fmRecipe2& f = vb::form<fmRecipe2>();
    // Its own unload closes the database, which asks for this again.
    if (f.unloading()) return;
    f.Unload();
    // A window that could not store a value stays open.
    if (!f.loaded()) vb::release<fmRecipe2>();
  }
  void unloadSearchWindow() override {
    if (!vb::isLoaded<fmSearch>()) return;
    // It closes with the database or the program: a value it cannot store
    // is dropped and the user told. Its unload only hides it; the criteria
    // go with the instance.
    vb::form<fmSearch>().unloadWithOwner();
    vb::release<fmSearch>();
  }

  void subReadNamesAgain() override {
    // The search first: it refreshes the list the recipe on show stands in.
    if (gblnSearchOpen && !gblnRecipeWindowClosed && vb::isLoaded<fmSearch>())
      vb::form<fmSearch>().subReadNamesAgain();
    onRecipeWindow([](fmRecipe2& f) { f.subShowIngredients(glngCurrentRecipeCode); });
  }

  void subTlBarSearch() override { onRecipeWindow([](fmRecipe2& f) { f.subTlBarSearch(); }); }
  void subAddNewRecipe() override { onRecipeWindow([](fmRecipe2& f) { f.subAddNewRecipe(); }); }
  void subModifyExistingRecipe() override { onRecipeWindow([](fmRecipe2& f) { f.subModifyExistingRecipe(); }); }
  void subTlBarDeleteItem() override { onRecipeWindow([](fmRecipe2& f) { f.subTlBarDeleteItem(); }); }
  void subTlBarCopyRecipe() override { onRecipeWindow([](fmRecipe2& f) { f.subTlBarCopyRecipe(); }); }
  void subTlBarPreviousRecipe() override { onRecipeWindow([](fmRecipe2& f) { f.subTlBarPreviousRecipe(); }); }
  void subTlBarNextRecipe() override { onRecipeWindow([](fmRecipe2& f) { f.subTlBarNextRecipe(); }); }
  void subTlBarShopping() override { onRecipeWindow([](fmRecipe2& f) { f.subTlBarShopping(); }); }
  void subTlBarSendEmail() override { onRecipeWindow([](fmRecipe2& f) { f.subTlBarSendEmail(); }); }
  void subTlBarCheckEmail() override { onRecipeWindow([](fmRecipe2& f) { f.subTlBarCheckEmail(); }); }
  void subTlBarSubmit() override { onRecipeWindow([](fmRecipe2& f) { f.subTlBarSubmit(); }); }
  void subTlBarOptions() override { onRecipeWindow([](fmRecipe2& f) { f.subTlBarOptions(); }); }
  void subTlBarPrint() override { onRecipeWindow([](fmRecipe2& f) { f.subTlBarPrint(); }); }
  void subTlBarPreview() override { onRecipeWindow([](fmRecipe2& f) { f.subTlBarPreview(); }); }
};

BrowserHooks gHooks;

struct Installer {
  Installer() { setRecipeWindowHooks(&gHooks); }
};
Installer gInstaller;

}  // namespace

RecipeWindowHooks& recipeBrowserHooks() { return gHooks; }

// Referenced by the link options of the library, so that every program
// linking it keeps this file and its installer.
extern "C" void cookvault_browser_hooks_anchor() {}
