// The main toolbar and the recipe commands behind it and the main window's
// Recipe menu.

#include <algorithm>

#include "browser/fmRecipe2.h"
#include "browser/grid_moves.h"
#include "browser/main_window_access.h"
#include "browser/fmSearch.h"
#include "browser/recipe_rows.h"
#include "browser/recipe_window_links.h"
#include "browser/toolbar_tables.h"
#include "data/app_title.h"
#include "data/globals.h"
#include "data/mail_settings.h"
#include "data/texts.h"
#include "data/window_services.h"
#include "platform/vb/onerror.h"
#include "shell/fmLang.h"
#include "shell/fmProcess.h"

namespace {

// Texts of this window's own messages.
constexpr long TextCreateFailed = 9150;
constexpr long TextCopyFailed = 9151;

}  // namespace

// The button's Key picks the command. An unknown key runs nothing, and the pointer is set back to
// the default in each case. The checks for a current recipe sit in the commands themselves,
// because the main window's menu runs them too.
void fmRecipe2::tlbarDetails_ButtonClick(vb::Button& Button) {
  const std::string& key = Button.Key();
  if (key == "Search") subTlBarSearch();
  else if (key == "NewRecipe") subAddNewRecipe();
  else if (key == "ModifyItem") subModifyExistingRecipe();
  else if (key == "CopyRecipe") subTlBarCopyRecipe();
  else if (key == "PreviousRecipe") subTlBarPreviousRecipe();
  else if (key == "NextRecipe") subTlBarNextRecipe();
  else if (key == "SendEmail") subTlBarSendEmail();
  else if (key == "CheckEmail") subTlBarCheckEmail();
  else if (key == "Submit") subTlBarSubmit();
  else if (key == "Print") subTlBarPrint();
  else if (key == "Preview") subTlBarPreview();
  else if (key == "Help") {
    TextToolBar1.setHelpContextID(125);
    subShowHelp(125, TextToolBar1);
  } else if (key == "DeleteItem") subTlBarDeleteItem();
  else if (key == "Shopping") subTlBarShopping();
  else if (key == "Options") subTlBarOptions();
  else if (key == "CookvaultSite") subTlBarCookvaultSite();
  vb::Screen.setMousePointer(vb::vbDefault);
}

// The focus moves first, then help opens for the context. TextToolBar1 is hidden and may refuse
// the focus; resumeNext keeps that error from stopping the help.
void fmRecipe2::subShowHelp(long contextId, vb::Control& focusTarget) {
  vb::resumeNext([&] { focusTarget.SetFocus(); });
  vb::helpKey(contextId);
}

// Applies one column of the enabling table, chosen by gblnSearchOpen, to the toolbar and then to
// the main window's menu. The flag must be changed before this runs. A rule marked Unchanged
// leaves its button and menu item as they are.
void fmRecipe2::subToolBarControl() {
  using browser::Enabling;
  for (const browser::EnablingRule& rule : browser::enablingTable()) {
    const Enabling state = gblnSearchOpen ? rule.searchOpen : rule.searchClosed;
    if (state == Enabling::Unchanged) continue;
    // Every recipe shown runs this: only a real change redraws the toolbar.
    vb::Button& button = tlbarDetails.Buttons(rule.key);
    if (button.Enabled() != (state == Enabling::Enabled)) button.setEnabled(state == Enabling::Enabled);
  }
  for (const browser::EnablingRule& rule : browser::enablingTable()) {
    const Enabling state = gblnSearchOpen ? rule.searchOpen : rule.searchClosed;
    // A rule may have a button but no menu item; its empty name must not reach subSetMenuEnabled.
    if (state == Enabling::Unchanged || rule.menuItem.empty()) continue;
    browser::subSetMenuEnabled(rule.menuItem, state == Enabling::Enabled);
  }
}

void fmRecipe2::subTlBarSearch() {
  // Set before subToolBarControl, which reads it to choose the search-open states.
  gblnSearchOpen = true;
  subToolBarControl();
  vb::form<fmSearch>().Show();
}

long fmRecipe2::fctGetOneSourceForNewRecipe() { return browser::fctGetOneSourceForNewRecipe(); }
long fmRecipe2::fctGetFirstRecipeCode() { return browser::fctGetFirstRecipeCode(); }
bool fmRecipe2::fctCreateNewRecipeCode() { return browser::fctCreateNewRecipeCode(); }

// The language is settled before the row is created: the default first, then the modal fmLang if
// the user is to be asked. A failed creation ends here with a message, before the editor can open.
void fmRecipe2::subAddNewRecipe() {
  glngRecipeLanguage = glngDefaultLanguage;
  if (gblnLanguageAsk) vb::form<fmLang>().Show(vb::vbModal);
  subShowRecipeList();
  if (!fctCreateNewRecipeCode()) {
    vb::MsgBox(fctGetText(TextCreateFailed), vb::vbCritical, AppTitle);
    return;
  }
  vb::resumeNext([&] { dataList.UpdateRecord(); });
  subRefreshList();
  subRecountList();
  subWriteCounts();
  // The new recipe is on show from the list, wherever the last one came from.
  if (fctMoveGridTo(ssList, dataList, "Code =" + std::to_string(glngCurrentRecipeCode))) gbytActiveGrid = 1;
  subModifyExistingRecipe();
}

// Opens the editor on the current recipe, then brings the window back to it. The code and the grid
// it was chosen in are kept in locals, so the way back does not depend on what the editor leaves
// in the globals. A gbytActiveGrid other than 1 or 2 gives a null grid.
void fmRecipe2::subModifyExistingRecipe() {
  if (glngCurrentRecipeCode == 0) return;
  const long code = glngCurrentRecipeCode;
  vb::DataGrid* grid = gbytActiveGrid == 1 ? &ssList : gbytActiveGrid == 2 ? &ssBasket : nullptr;
  runLink(recipeWindowLinks().showEditRecipe);
  glngCurrentRecipeCode = code;
  // A rename moves the recipe in name order: both grids read their rows
  // again (the basket too shows names), and the grid it was chosen in goes
  // to the recipe's row, wherever it is now.
  vb::resumeNext([&] { dataList.Refresh(); });
  vb::resumeNext([&] { dataBasket.Refresh(); });
  if (!grid) {
    subMoveListToCurrent();
    subShowIngredients(glngCurrentRecipeCode);
  } else if (!fctMoveGridTo(*grid, *grid->DataSource(), "Code = " + std::to_string(code))) {
    // The recipe has no row in that grid now, so it is shown directly by its code.
    subShowIngredients(glngCurrentRecipeCode);
  } else if (gbytActiveGrid == 1) {
    subShowListRecipe(false);  // highlighted again after the re-read
  } else {
    ssBasket_Click();
  }
}

void fmRecipe2::subTlBarCopyRecipe() {
  if (glngCurrentRecipeCode != 0)
    fctCopyRecipe(glngCurrentRecipeCode);
  else
    vb::MsgBox(fctGetText(1313), vb::vbInformation, AppTitle);
}

// A negative result from fctCopyRecipeRows means failure, and the current recipe then stays as it
// was. Otherwise the result is the copy's code, and the row search and the display below work on
// the copy.
bool fmRecipe2::fctCopyRecipe(long code) {
  const long copy = browser::fctCopyRecipeRows(code);
  if (copy < 0) {
    vb::MsgBox(fctGetText(TextCopyFailed), vb::vbCritical, AppTitle);
    return false;
  }
  glngCurrentRecipeCode = copy;
  subRefreshList();
  subRecountList();
  subWriteCounts();
  fctMoveGridTo(ssList, dataList, "Code = " + std::to_string(copy));
  subShowIngredients(glngCurrentRecipeCode);
  return true;
}

void fmRecipe2::subTlBarPreviousRecipe() {
  if (glngCurrentRecipeCode != 0) subMoveToPreviousRecipe();
}

void fmRecipe2::subTlBarNextRecipe() {
  if (glngCurrentRecipeCode != 0) subMoveToNextRecipe();
}

void fmRecipe2::subTlBarShopping() {
  gblnShopPanel = !gblnShopPanel;
  const std::string text = fctGetText(gblnShopPanel ? 1541 : 1540);
  browser::subSetMenuCaption("mnuShoppingList", text);
  vb::Button& button = tlbarDetails.Buttons("Shopping");
  button.setToolTipText(text);
  button.setValue(gblnShopPanel ? vb::tbrPressed : vb::tbrUnpressed);
  // The window's size has not changed, so the layout is run by hand once gblnShopPanel has
  // flipped.
  Form_Resize();
}

// A negative count ends the command without a message, while zero shows one; both return false.
bool fmRecipe2::fctBasketHasRecipes() {
  const long count = browser::fctBasketCount();
  if (count < 0) return false;
  if (count == 0) {
    vb::MsgBox(fctGetText(1315) + "\r\r" + fctGetText(1316), vb::vbInformation, AppTitle);
    return false;
  }
  return true;
}

void fmRecipe2::subTlBarSendEmail() {
  if (glngCurrentRecipeCode == 0) return;
  if (fctBasketHasRecipes() && fctCheckEmailSettings()) runLink(recipeWindowLinks().showMailer);
}

void fmRecipe2::subTlBarCheckEmail() {
  if (fctCheckEmailSettings()) browser::subShowGetEmail(*this);
}

void fmRecipe2::subTlBarSubmit() {
  if (glngCurrentRecipeCode != 0) runLink(recipeWindowLinks().showSubmit);
}

void fmRecipe2::subTlBarOptions() { browser::subShowOptions(); }
void fmRecipe2::subTlBarCookvaultSite() { browser::subShowWebHome(); }
void fmRecipe2::subTlBarPrint() { subPrintOrPreview(false); }
void fmRecipe2::subTlBarPreview() { subPrintOrPreview(true); }

void fmRecipe2::subPrintOrPreview(bool preview) {
  if (glngCurrentRecipeCode == 0) return;
  gintProcessRequest = 1;
  gstrProcessRecipeName = lbRecipeName.Caption();
  gintPrintMode = preview ? 2 : 1;
  // Cleared before the modal dialog, so an answer left from an earlier run is not taken for a new
  // one. If it stays 0, nothing is printed.
  gintProcessChoice = 0;
  vb::form<fmProcess>().Show(vb::vbModal);
  const int choice = gintProcessChoice;
  // Choice 1 needs rows in the list and choice 2 rows in the basket; choice 3 has no such check.
  if ((choice == 1 && ssList.Rows() == 0) || (choice == 2 && ssBasket.Rows() == 0)) {
    vb::MsgBox(fctGetText(1314), vb::vbOKOnly, AppTitle);
    return;
  }
  if (choice < 1 || choice > 3) return;
  if (preview) {
    // The mode was set to 2 for a preview or 1 for printing. Choice 3 replaces it with 22 or 21,
    // and this has to happen before the call that follows.
    if (choice == 3) gintPrintMode = 22;
    browser::subShowPreview(*this);
  } else if (choice == 3) {
    gintPrintMode = 21;
    runLink(recipeWindowLinks().printRecipeList);
  } else {
    subPrintCurrentSelection();
  }
}
