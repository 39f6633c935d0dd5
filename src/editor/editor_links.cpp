// Installs the editor in the recipe window's links when the program links
// the editor library.

#include "browser/recipe_window_links.h"
#include "editor/fmEditRecipe.h"

namespace {

struct Installer {
  Installer() {
    recipeWindowLinks().showEditRecipe = [] {
      vb::form<fmEditRecipe>().Show(vb::vbModal);
      vb::release<fmEditRecipe>();
    };
  }
};
Installer gInstaller;

}  // namespace

// Referenced by the link options of the library, so that every program
// linking it keeps this file and its installer.
extern "C" void cookvault_editor_links_anchor() {}
