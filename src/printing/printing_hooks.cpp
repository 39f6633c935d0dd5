// How the rest of the program reaches the preview window: the main window's
// preview entry, printing the recipe document without preview, and the
// recipe window's print of the recipe list. Installed when the program
// links this library.

#include "browser/recipe_window_links.h"
#include "data/globals.h"
#include "data/window_services.h"
#include "printing/fmPreview.h"
#include "shell/other_window_hooks.h"

namespace {

// Shows the preview and hands every other window to the hooks installed
// before (the other subsystems' windows).
class PreviewHooks final : public OtherWindowHooks {
 public:
  explicit PreviewHooks(OtherWindowHooks& next) : next_(next) {}
  void showCategoryList(vb::Form* owner) override { next_.showCategoryList(owner); }
  void showUnitList(vb::Form* owner) override { next_.showUnitList(owner); }
  void showPortionUnitList(vb::Form* owner) override { next_.showPortionUnitList(owner); }
  void showChefList(vb::Form* owner) override { next_.showChefList(owner); }
  void showGetEmail(vb::Form& owner) override { next_.showGetEmail(owner); }
  void importInbox() override { next_.importInbox(); }
  void showPreview(vb::Form& owner) override {
    // A window left loaded by a print without preview holds no document.
    vb::unload<fmPreview>();
    vb::form<fmPreview>().Show(vb::vbModal, &owner);
  }

 private:
  OtherWindowHooks& next_;
};

// Prints without showing the window, then unloads it so that the next
// preview starts with a fresh load.
template <class F>
auto printHidden(F layout) {
  auto result = layout(vb::form<fmPreview>());
  vb::unload<fmPreview>();
  return result;
}

struct Installer {
  Installer() {
    static PreviewHooks hooks(otherWindowHooks());
    setOtherWindowHooks(&hooks);
    setPrintSelectionHandler([](long& code) {
      return printHidden([&](fmPreview& f) { return f.functionPrintSingleMultipleDocument(code) ? -1 : 0; });
    });
    recipeWindowLinks().printRecipeList = [] { printHidden([](fmPreview& f) { return f.fctPrintRecipeList(); }); };
  }
};
Installer gInstaller;

}  // namespace

extern "C" void cookvault_printing_hooks_anchor() {}
