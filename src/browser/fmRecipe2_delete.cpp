// Deleting the current recipe or the basket's recipes.

#include "browser/fmRecipe2.h"
#include "browser/recipe_rows.h"
#include "data/app_title.h"
#include "data/globals.h"
#include "data/texts.h"
#include "data/window_services.h"
#include "platform/jet/dao.h"
#include "platform/vb/convert.h"
#include "platform/vb/onerror.h"
#include "shell/fmProcess.h"

namespace {
constexpr long TextDeleteFailed = 9152;
}  // namespace

bool fmRecipe2::fctDeleteOneRecipe(long& code) { return browser::fctDeleteRecipeRows(code); }

// The codes are copied out first, so deleting rows does not disturb the walk through the basket.
// One failure does not stop the rest: with three codes and the second failing, the first and third
// are still tried and the result is false. An empty basket gives false too.
bool fmRecipe2::fctDeleteRecipesInBasket() {
  const std::vector<long> codes = fctCodesOf(dataBasket);
  if (codes.empty()) return false;
  bool all = true;
  for (long code : codes)
    if (!fctDeleteOneRecipe(code)) all = false;
  return all;
}

void fmRecipe2::subTlBarDeleteItem() {
  if (glngCurrentRecipeCode != 0) subDeleteRecipe();
}

void fmRecipe2::subDeleteRecipe() {
  if (ssList.Rows() == 0) {
    vb::MsgBox(fctGetText(1312), vb::vbInformation, AppTitle);
    return;
  }
  gintProcessRequest = 2;
  gstrProcessRecipeName = lbRecipeName.Caption();
  // Any answer other than 1 or 2, this 0 included, cancels the deletion.
  gintProcessChoice = 0;
  vb::form<fmProcess>().Show(vb::vbModal);
  const int choice = gintProcessChoice;
  if (choice != 1 && choice != 2) return;
  vb::Screen.setMousePointer(vb::vbHourglass);
  DefaultPointerAtEnd pointer;
  const long question = choice == 1 ? 1142 : 2071;
  if (vb::MsgBox(fctGetText(question), vb::vbYesNo + vb::vbExclamation, AppTitle) != vb::vbYes) return;

  bool deleted = false;
  if (choice == 1) {
    long code = glngCurrentRecipeCode;
    deleted = fctDeleteOneRecipe(code);
  } else {
    deleted = fctDeleteRecipesInBasket();
    subShowBasket();
  }
  // The counts come from the lists as they are now, whatever was deleted.
  subRefreshList();
  subRecountList();
  // The list's first recipe is shown, and highlighted there.
  long current = 0;
  if (fctReadCode(ssList, current)) subHighlightListRow();
  else current = 0;
  // Zero when the list has no row to read; subShowIngredients then clears the display.
  glngCurrentRecipeCode = current;
  subShowIngredients(glngCurrentRecipeCode);
  if (deleted)
    vb::MsgBox(fctGetText(1143), vb::vbInformation, AppTitle);
  else
    vb::MsgBox(fctGetText(TextDeleteFailed), vb::vbCritical, AppTitle);
  // After choice 1 the basket is shown again only here, and it may have held the deleted recipe.
  subShowBasket();
}
