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
    otherWindowHooks().showPreview = [](vb::Form& owner) {
      // A window left loaded by a print without preview holds no document.
      vb::unload<fmPreview>();
      vb::form<fmPreview>().Show(vb::vbModal, &owner);
    };
    setPrintSelectionHandler([](long& code) {
      return printHidden([&](fmPreview& f) { return f.functionPrintSingleMultipleDocument(code) ? -1 : 0; });
    });
    recipeWindowLinks().printRecipeList = [] { printHidden([](fmPreview& f) { return f.fctPrintRecipeList(); }); };
  }
};
Installer gInstaller;

}  // namespace

extern "C" void cookvault_printing_hooks_anchor() {}
