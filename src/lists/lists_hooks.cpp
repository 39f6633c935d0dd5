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

// The shell has one slot for the windows of every later subsystem: the list
// windows are answered here, the rest goes on to what was installed before.
class ListsHooks : public OtherWindowHooks {
 public:
  void install() {
    OtherWindowHooks& current = otherWindowHooks();
    if (&current != this) previous_ = &current;
    setOtherWindowHooks(this);
  }
  void showCategoryList(vb::Form* owner) override { showModal<fmCat>(owner); }
  void showUnitList(vb::Form* owner) override { showModal<fmUnit>(owner); }
  void showPortionUnitList(vb::Form* owner) override { showModal<fmPort>(owner); }
  void showChefList(vb::Form* owner) override { showModal<fmChef>(owner); }
  void showPreview(vb::Form& owner) override { previous_->showPreview(owner); }
  void showGetEmail(vb::Form& owner) override { previous_->showGetEmail(owner); }
  void importInbox() override { previous_->importInbox(); }

 private:
  OtherWindowHooks* previous_ = nullptr;
};

ListsHooks gHooks;

struct Installer {
  Installer() {
    gHooks.install();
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
