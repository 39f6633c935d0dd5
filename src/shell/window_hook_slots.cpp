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

class NoOtherWindows final : public OtherWindowHooks {
 public:
  void showPreview(vb::Form&) override { vb::Screen.setMousePointer(vb::vbDefault); }
};

NoRecipeWindow gNoRecipeWindow;
RecipeWindowHooks* gRecipeHooks = nullptr;
NoOtherWindows gNoOtherWindows;
OtherWindowHooks* gOtherHooks = nullptr;

}  // namespace

void setRecipeWindowHooks(RecipeWindowHooks* hooks) { gRecipeHooks = hooks; }
RecipeWindowHooks& recipeWindowHooks() { return gRecipeHooks ? *gRecipeHooks : gNoRecipeWindow; }
void setOtherWindowHooks(OtherWindowHooks* hooks) { gOtherHooks = hooks; }
OtherWindowHooks& otherWindowHooks() { return gOtherHooks ? *gOtherHooks : gNoOtherWindows; }
