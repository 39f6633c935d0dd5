// The main window's menus, the options window and the recipe window reach
// the list windows through these hooks; they are installed as soon as the
// program links this library.

#include "browser/recipe_window_links.h"
#include "lists/fmCat.h"
#include "lists/fmEdit.h"
#include "lists/fmReferenceList.h"
#include "lists/fmShop.h"
#include "lists/fmShopList.h"
#include "lists/name_entry.h"
#include "shell/other_window_hooks.h"

namespace {

template <class T>
void showModal(vb::Form* owner) {
  vb::form<T>().Show(vb::vbModal, owner);
}

struct Installer {
  Installer() {
    OtherWindowHooks& hooks = otherWindowHooks();
    hooks.showCategoryList = showModal<fmCat>;
    hooks.showUnitList = showModal<fmUnit>;
    hooks.showPortionUnitList = showModal<fmPort>;
    hooks.showChefList = showModal<fmChef>;
    RecipeWindowLinks& links = recipeWindowLinks();
    links.showShop = [] { vb::form<fmShop>().Show(vb::vbModal); };
    links.showShopList = [] { vb::form<fmShopList>().Show(vb::vbModal); };
    links.showEditName = [](std::string& text) {
      gstrEditText = text;
      vb::form<fmEdit>().Show(vb::vbModal);
      text = gstrEditText;
    };
  }
};
Installer gInstaller;

}  // namespace

// Referenced by the link options of the library, so that every program
// linking it keeps this file and its installer.
extern "C" void cookvault_lists_hooks_anchor() {}
