#include "platform/forms/runtime.h"
#include "shell/other_window_hooks.h"
#include "shell/recipe_window_hooks.h"

namespace {

// With no window to show, nothing would take the hourglass back, as the
// shown window's load does.
class NoRecipeWindow final : public RecipeWindowHooks {
 public:
  void showRecipeWindow() override { vb::Screen.setMousePointer(vb::vbDefault); }
};

NoRecipeWindow gNoRecipeWindow;
RecipeWindowHooks* gRecipeHooks = nullptr;

// The same holds for the preview until its subsystem fills in the entry.
OtherWindowHooks withoutOtherWindows() {
  OtherWindowHooks hooks;
  hooks.showPreview = [](vb::Form&) { vb::Screen.setMousePointer(vb::vbDefault); };
  return hooks;
}

}  // namespace

void setRecipeWindowHooks(RecipeWindowHooks* hooks) { gRecipeHooks = hooks; }
RecipeWindowHooks& recipeWindowHooks() { return gRecipeHooks ? *gRecipeHooks : gNoRecipeWindow; }
OtherWindowHooks& otherWindowHooks() {
  static OtherWindowHooks hooks = withoutOtherWindows();
  return hooks;
}
