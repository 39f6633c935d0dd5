/*
 * Carries out the menu commands. Recipe commands go straight to the recipe window's hooks, while
 * list, option and maintenance commands first ask fctIsDatabaseOpen, which tells the user when
 * there is none. Commands that replace or rework the database unload the recipe window first and
 * give up if it stays open. The flags gblnDatabaseOpen and gblnRecipeWindowOpen are changed by the
 * called code, so they are read again after each such call.
 */
#include <filesystem>

#include "data/app_title.h"
#include "data/connection.h"
#include "data/globals.h"
#include "data/maintenance.h"
#include "data/texts.h"
#include "data/window_services.h"
#include "shell/fmAbout.h"
#include "shell/fmDirec.h"
#include "shell/fmMain.h"
#include "shell/fmOption.h"
#include "shell/other_window_hooks.h"
#include "shell/recipe_window_hooks.h"
#include "shell/web_sites.h"

namespace {

// Cancel, Try Again and Continue with the information icon; the answer
// does not matter.
constexpr int NoDatabaseStyle = vb::vbInformation + vb::vbCancelTryContinue;

// A short name for the hooks, so that the commands below read like calls on the window itself.
RecipeWindowHooks& fmRecipe2() { return recipeWindowHooks(); }

}  // namespace

bool fmMain::fctIsDatabaseOpen() {
  // The question has a visible effect: a message box when the answer is no. Code that wants a
  // silent test reads gblnDatabaseOpen instead.
  if (!gblnDatabaseOpen) vb::MsgBox(fctGetText(1225), NoDatabaseStyle, AppTitle);
  return gblnDatabaseOpen;
}

// ---- Database ----------------------------------------------------------------

// A recipe window that could not be closed (a value it could not store, and
// the user was told) keeps the database open, and the command stops.
void fmMain::mnudbOpen_Click() {
  if (gblnRecipeWindowOpen) {
    fmRecipe2().unloadSearchWindow();
    fmRecipe2().unloadRecipeWindow();
    // Read a second time on purpose: unloading can be refused, and the flag is how that shows.
    if (gblnRecipeWindowOpen) return;
  }
  // The chooser's Form_Load sets the pointer back to the default.
  vb::Screen.setMousePointer(vb::vbHourglass);
  vb::form<fmDirec>().Show(vb::vbModal, this);
  // The flag decides, not how the chooser was left, so a database still open after Cancel gets its
  // recipe window back.
  if (gblnDatabaseOpen) {
    mnuRecipe.setEnabled(true);
    fmRecipe2().showRecipeWindow();
  }
}

void fmMain::mnudbClose_Click() {
  if (!gblnDatabaseOpen) return;
  // With a recipe window open, this only unloads it; subCloseDatabase is called directly just when
  // there is no such window.
  if (gblnRecipeWindowOpen) fmRecipe2().unloadRecipeWindow();
  else subCloseDatabase();
  // Follows the flag instead of assuming success, so the menu stays usable if the database is
  // still open.
  mnuRecipe.setEnabled(gblnDatabaseOpen);
}

// Goes through the form's unload, so that MDIForm_Unload can close the windows and the database
// before the program ends.
void fmMain::mnuExitProgram_Click() { Unload(); }

// ---- Recipe: the recipe window's commands --------------------------------------

void fmMain::mnuSearch_Click() { fmRecipe2().subTlBarSearch(); }
void fmMain::mnuAddRecipe_Click() { fmRecipe2().subAddNewRecipe(); }
void fmMain::mnuModifyRecipe_Click() { fmRecipe2().subModifyExistingRecipe(); }
void fmMain::mnuDelRecipe_Click() { fmRecipe2().subTlBarDeleteItem(); }
void fmMain::mnuCopyRecipe_Click() { fmRecipe2().subTlBarCopyRecipe(); }
void fmMain::mnuPreviousRecipe_Click() { fmRecipe2().subTlBarPreviousRecipe(); }
void fmMain::mnuNextRecipe_Click() { fmRecipe2().subTlBarNextRecipe(); }
void fmMain::mnuShoppingList_Click() { fmRecipe2().subTlBarShopping(); }
void fmMain::mnuSendEmail_Click() { fmRecipe2().subTlBarSendEmail(); }
void fmMain::mnuGetEmail_Click() { fmRecipe2().subTlBarCheckEmail(); }
void fmMain::mnuSubmitRecipe_Click() { fmRecipe2().subTlBarSubmit(); }
void fmMain::mnuOptions_Click() { fmRecipe2().subTlBarOptions(); }
void fmMain::mnuPrint_Click() { fmRecipe2().subTlBarPrint(); }
void fmMain::mnuPreview_Click() { fmRecipe2().subTlBarPreview(); }

// ---- Maintenance -----------------------------------------------------------------

void fmMain::mnuShowOption_Click() {
  if (fctIsDatabaseOpen()) submnuShowOption();
}

// The options window opens the chef list too.
void fmMain::submnuShowOption() {
  vb::Screen.setMousePointer(vb::vbHourglass);
  vb::form<fmOption>().Show(vb::vbModal, this);
  // Show is modal, so this runs after the options window has closed and the recipe picks up names
  // changed there.
  fmRecipe2().subReadNamesAgain();
}

void fmMain::subShowReferenceList(const std::function<void(vb::Form*)>& show, vb::Form* owner) {
  if (!fctIsDatabaseOpen()) return;
  // The names are read again right after this returns, so the hook must not return before the user
  // is done with the list; a window shown without waiting would leave the recipe with the old
  // names.
  runHook(show, owner);
  fmRecipe2().subReadNamesAgain();
}

void fmMain::mnuCategoryList_Click() { subShowReferenceList(otherWindowHooks().showCategoryList, this); }
void fmMain::mnuUnitList_Click() { subShowReferenceList(otherWindowHooks().showUnitList, nullptr); }
void fmMain::mnuServings_Click() { subShowReferenceList(otherWindowHooks().showPortionUnitList, nullptr); }
void fmMain::mnuChef_Click() { subShowReferenceList(otherWindowHooks().showChefList, this); }

// Compact and repair differ only in the function run and the text shown on success, so both share
// one sequence.
void fmMain::mnuMtnCompact_Click() { subMaintainDatabase(&fctCompactDatabase, 1226); }
void fmMain::mnuMtnRepair_Click() { subMaintainDatabase(&fctRepairDatabase, 1398); }

// A failure has been reported by the operation itself; the database is
// opened again either way, from whatever file is there.
void fmMain::subMaintainDatabase(bool (*operation)(), long successText) {
  if (!fctIsDatabaseOpen()) return;
  fmRecipe2().unloadRecipeWindow();
  // The operation must not start while a recipe window still holds the database.
  if (gblnRecipeWindowOpen) return;
  // The success message waits for OK before the database is opened again; after a failure this
  // block is skipped and the opening still follows.
  if (operation()) {
    vb::Screen.setMousePointer(vb::vbDefault);
    vb::MsgBox(fctGetText(successText), vb::vbInformation, AppTitle);
  }
  // If the operation left the database open, it is neither opened a second time nor given a new
  // recipe window here.
  if (!gblnDatabaseOpen && fctOpenDatabase()) fmRecipe2().showRecipeWindow();
  mnuRecipe.setEnabled(gblnDatabaseOpen);
}

// ---- Web -------------------------------------------------------------------------

void fmMain::mnuWebCVHome_Click() { subShowWebPage(*this, WebHomePage); }
void fmMain::mnuWebCVUpdate_Click() { subShowWebPage(*this, WebUpdatePage); }
void fmMain::mnuWebCVSearch_Click() { subShowWebPage(*this, WebSearchPage); }
void fmMain::mnuWebCVFeedback_Click() { subShowWebPage(*this, WebFeedbackPage); }
void fmMain::mnuPlatebook_Click() { subShowWebPage(*this, WebGalleryPage); }
void fmMain::mnuWebOtherMf_Click() { subShowWebPage(*this, WebCostingPage); }

// ---- Help ------------------------------------------------------------------------

void fmMain::mnuHelpContents_Click() { submnuHelpContents(); }

bool fmMain::fctHelpAvailable() const {
  // HelpFile holds a folder, set in MDIForm_Load, not the path of a file.
  const std::string& folder = vb::App.HelpFile();
  std::error_code ec;
  // With the error code passed in, a folder that is missing or cannot be read gives false instead
  // of an exception.
  return !folder.empty() && std::filesystem::is_regular_file(std::filesystem::path(folder) / "index.html", ec);
}

void fmMain::submnuHelpContents() {
  vb::Screen.setMousePointer(vb::vbHourglass);
  // The message box takes the window's own caption as its title, unlike the database messages,
  // which use AppTitle.
  if (!fctHelpAvailable()) vb::MsgBox(fctGetText(1227), vb::vbInformation, Caption());
  else vb::services().help->showIndex();
  vb::Screen.setMousePointer(vb::vbDefault);
}

void fmMain::mnuHelpSearchForHelpOn_Click() {
  if (!fctHelpAvailable()) vb::MsgBox(fctGetText(1227), vb::vbInformation, Caption());
  else vb::services().help->search();
}

void fmMain::mnuHelpAbout_Click() {
  // Form_Load of the about box sets the pointer back, so nothing here has to.
  vb::Screen.setMousePointer(vb::vbHourglass);
  vb::form<fmAbout>().Show(vb::vbModal, this);
}

void fmMain::submnuHelpAbout() { mnuHelpAbout_Click(); }

// ---- Windows shown for others ------------------------------------------------------

void fmMain::subShowPreview() {
  vb::Screen.setMousePointer(vb::vbHourglass);
  // The hourglass is still on when the hook runs; this method does not reset it.
  runHook(otherWindowHooks().showPreview, *this);
}

void fmMain::subShowGetEmailForm() { runHook(otherWindowHooks().showGetEmail, *this); }

void fmMain::mnuWindowArrangeIcons_Click() { Arrange(3); }
void fmMain::mnuWindowTileVertical_Click() { Arrange(2); }
void fmMain::mnuWindowTileHorizontal_Click() { Arrange(1); }
// Passes the same value as mnuWindowTileVertical_Click; the two names reach one arrangement, as do
// the horizontal pair.
void fmMain::mnuTileVertical_Click() { Arrange(2); }
void fmMain::mnuTileHorizontal_Click() { Arrange(1); }
