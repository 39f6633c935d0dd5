// The header fields and the procedure text, each written when it is left,
// and the closing buttons.

#include "browser/fmRecipe2.h"
#include "data/app_title.h"
#include "data/globals.h"
#include "data/list_queries.h"
#include "data/texts.h"
#include "data/transaction.h"
#include "data/window_services.h"
#include "editor/editor_rules.h"
#include "editor/fmEditRecipe.h"
#include "platform/jet/dao.h"
#include "platform/jet/sql_text.h"
#include "platform/vb/convert.h"
#include "platform/vb/onerror.h"
#include "platform/vb/strings.h"
#include "platform/vb/typed_number.h"

namespace {

constexpr int KeyEnter = 13, KeyBackspace = 8;

std::string whereCode(long code) { return "  WHERE Code =  " + std::to_string(code); }

// The servings box's number ("2,5" and "2 1/2" are 2.5); text that is not a
// number counts as 0.
double servingsOf(const std::string& text) { return vb::readTypedQuantity(text).value_or(0); }

}  // namespace

void fmEditRecipe::subFilterForbidden(int& KeyAscii) {
  if (!editor::fctIsForbiddenKey(KeyAscii)) return;
  KeyAscii = 0;
  subBeep();
}

void fmEditRecipe::txRecipeName_KeyPress(int& KeyAscii) {
  if (KeyAscii == KeyEnter) {
    KeyAscii = 0;
    txRecipeName_LostFocus();
    return;
  }
  subFilterForbidden(KeyAscii);
}

// An empty name keeps the focus, and says why: a command or a close that
// stops on it would otherwise do nothing without a word.
void fmEditRecipe::txRecipeName_Validate(bool& Cancel) {
  txRecipeName.setText(vb::Trim(txRecipeName.Text()));
  if (!txRecipeName.Text().empty()) return;
  Cancel = true;
  vb::MsgBox(fctGetText(1322), vb::vbExclamation, AppTitle);
}

void fmEditRecipe::txRecipeName_LostFocus() {
  vb::Screen.setMousePointer(vb::vbHourglass);
  DefaultPointerAtEnd pointer;
  txRecipeName.setText(vb::Trim(txRecipeName.Text()));
  if (txRecipeName.Text().empty()) {
    vb::Screen.setMousePointer(vb::vbDefault);
    vb::MsgBox(fctGetText(1322), vb::vbExclamation, AppTitle);
    vb::resumeNext([&] { txRecipeName.SetFocus(); });
    return;
  }
  gdbRecipes.Execute("UPDATE RECIPE SET RECIPE.Name =  " + jet::sqlString(txRecipeName.Text()) + whereCode(mlngRecipeCode),
                     jet::dbFailOnError);
  // The recipe window's list shows the new name at once.
  if (vb::isLoaded<fmRecipe2>()) vb::form<fmRecipe2>().subReReadList();
}

void fmEditRecipe::txServe_GotFocus() {
  if (servingsOf(txServe.Text()) <= 0) txServe.setText("1");
  // After a refused write the box holds servings not stored yet: the
  // stored ones stay the base of the next write.
  if (!mblnServingsUnwritten) mdblServingsAtFocus = servingsOf(txServe.Text());
}

void fmEditRecipe::txServe_KeyPress(int& KeyAscii) {
  if (KeyAscii == KeyEnter) {
    KeyAscii = 0;
    txServe_LostFocus();
    return;
  }
  // Servings are a plain number: digits and a decimal mark.
  const bool passes =
      (KeyAscii >= '0' && KeyAscii <= '9') || KeyAscii == '.' || KeyAscii == ',' || KeyAscii == KeyBackspace;
  if (!passes) KeyAscii = 0;
}

void fmEditRecipe::txServe_Validate(bool& Cancel) {
  if (servingsOf(txServe.Text()) >= 1) return;
  vb::MsgBox(fctGetText(1323), vb::vbExclamation, AppTitle);
  txServe.setText("1");
  Cancel = true;
}

void fmEditRecipe::txServe_LostFocus() {
  double servings = vb::readTypedQuantity(txServe.Text()).value_or(1);
  if (servings <= 0) servings = 1;
  txServe.setText(vb::CStr(vb::Variant(servings)));
  vb::Screen.setMousePointer(vb::vbHourglass);
  DefaultPointerAtEnd pointer;
  if (servings == mdblServingsAtFocus) {
    mblnServingsUnwritten = false;
    return;
  }
  // The servings and the per-serving amounts go together, so that the shown
  // totals stay whatever the database refuses.
  mblnServingsUnwritten = true;
  inTransaction([&] {
    gdbRecipes.Execute("UPDATE RECIPE SET RECIPE.PortionValue  =  " + jet::sqlNumber(servings) +
                       whereCode(mlngRecipeCode));
    if (mdblServingsAtFocus > 0) subUpdateQtyInRecipe(mlngRecipeCode, mdblServingsAtFocus / servings);
  });
  mblnServingsUnwritten = false;
  mdblServingsAtFocus = servings;
  gdblServings = servings;
}

void fmEditRecipe::subUpdateQtyInRecipe(long code, double factor) {
  vb::Screen.setMousePointer(vb::vbHourglass);
  gdbRecipes.Execute("UPDATE Details SET Details.Qty = Details.Qty*" + jet::sqlNumber(factor) +
                     "  WHERE Details.CodeRecipe =  " + std::to_string(code));
}

void fmEditRecipe::txPreparationTime_KeyPress(int& KeyAscii) {
  if (KeyAscii == KeyEnter) {
    KeyAscii = 0;
    txPreparationTime_LostFocus();
    return;
  }
  subFilterForbidden(KeyAscii);
}

void fmEditRecipe::txCookingTime_KeyPress(int& KeyAscii) {
  if (KeyAscii == KeyEnter) {
    KeyAscii = 0;
    txCookingTime_LostFocus();
    return;
  }
  subFilterForbidden(KeyAscii);
}

void fmEditRecipe::txPreparationTime_LostFocus() { subWriteTime(txPreparationTime, "PreparationTime"); }
void fmEditRecipe::txCookingTime_LostFocus() { subWriteTime(txCookingTime, "CookingTime"); }

void fmEditRecipe::subWriteTime(vb::TextBox& box, const std::string& column) {
  vb::Screen.setMousePointer(vb::vbHourglass);
  DefaultPointerAtEnd pointer;
  box.setText(vb::Trim(box.Text()));
  const std::string value = box.Text().empty() ? "NULL" : jet::sqlString(box.Text());
  gdbRecipes.Execute("UPDATE RECIPE SET RECIPE." + column + " =  " + value + whereCode(mlngRecipeCode), jet::dbFailOnError);
}

// A typed double quote is refused; a pasted one stays, and the note stores
// it as two apostrophes (fctProcedureToNote).
void fmEditRecipe::txProcedure_KeyPress(int& KeyAscii) {
  if (KeyAscii != '"' || txProcedure.pasting()) return;
  KeyAscii = 0;
  subBeep();
}

void fmEditRecipe::txProcedure_LostFocus() {
  if (vb::isLoaded<fmRecipe2>()) vb::resumeNext([] { vb::form<fmRecipe2>().dataList.UpdateRecord(); });
  SubUpdatePreparation();
}

void fmEditRecipe::SubUpdatePreparation() {
  const std::string note = editor::fctProcedureToNote(txProcedure.Text());
  const std::string value = note.empty() ? "Null" : jet::sqlString(note);
  gdbRecipes.Execute("UPDATE RECIPE SET RECIPE.Note = " + value + " WHERE Code = " + std::to_string(mlngRecipeCode),
                     jet::dbFailOnError);
}

void fmEditRecipe::subWriteComboChoice(vb::DataCombo& combo, const std::string& assignment) {
  if (combo.Text().empty()) return;
  long code = -1;
  vb::resumeNext([&] { code = vb::CLng(combo.Columns(0).Value()); });
  if (code == -1) return;
  vb::Screen.setMousePointer(vb::vbHourglass);
  DefaultPointerAtEnd pointer;
  gdbRecipes.Execute("UPDATE Recipe SET " + assignment + std::to_string(code) +
                     " WHERE Code=" + std::to_string(mlngRecipeCode));
}

void fmEditRecipe::sscmbCategory_CloseUp() { subWriteComboChoice(sscmbCategory, "Category="); }
void fmEditRecipe::sscmbServe_CloseUp() { subWriteComboChoice(sscmbServe, "PortionUnit="); }
void fmEditRecipe::sscmbChef_CloseUp() { subWriteComboChoice(sscmbChef, "SourceNum = "); }

void fmEditRecipe::sscmbCategory_InitColumnProps() {
  sscmbCategory.Columns(0).setVisible(false);
  sscmbCategory.Columns(1).setVisible(false);
  sscmbCategory.Columns(2).setWidth(sscmbCategory.Width());
}

void fmEditRecipe::sscmbServe_InitColumnProps() {
  for (int i : {0, 2, 3}) sscmbServe.Columns(i).setVisible(false);
}

void fmEditRecipe::sscmbChef_InitColumnProps() {
  for (int i : {0, 2}) sscmbChef.Columns(i).setVisible(false);
}

void fmEditRecipe::sscmbCategory_KeyPress(int& KeyAscii) {
  if (KeyAscii == KeyEnter) KeyAscii = 0;
}

void fmEditRecipe::cmdCancel_Click() {
  vb::Screen.setMousePointer(vb::vbHourglass);
  {
    DefaultPointerAtEnd pointer;
    // Moving through the grid writes a row still pending, unless the user
    // chose to close without it.
    if (!closesWithoutValue()) {
      vb::resumeNext([&] { ssItem.MoveFirst(); });
      vb::resumeNext([&] { ssItem.MoveLast(); });
      vb::resumeNext([&] { ssItemNut.Update(); });
    }
    Unload();
  }
}

// The search reads the ingredient summary, not the lines: whichever way the
// editor unloads (its buttons, its close box, an Unload from elsewhere), the
// summary is made anew from the stored lines. A refusal the user answers No
// keeps the editor open.
void fmEditRecipe::Form_Unload(int& Cancel) {
  if (!mblnRecordRead) return;
  vb::Screen.setMousePointer(vb::vbHourglass);
  DefaultPointerAtEnd pointer;
  if (!fctWriteSummaryForClose()) Cancel = 1;
}

void fmEditRecipe::subWriteIngredientSummary() {
  gdbRecipes.Execute("UPDATE RECIPE SET RECIPE.Ingredients  = " + jet::sqlString(fctGetIngredientText(mlngRecipeCode)) +
                     " where RECIPE.Code = " + std::to_string(mlngRecipeCode));
}

bool fmEditRecipe::fctWriteSummaryForClose() {
  try {
    subWriteIngredientSummary();
    return true;
  } catch (const std::exception& e) {
    return goesOnWithout(e);
  }
}

void fmEditRecipe::cmdSave_Click() { vb::MsgBox("Saved", vb::vbInformation, AppTitle); }

// Exit writes no pending line; the lines already stored are in the summary.
void fmEditRecipe::cmdSaveExit_Click() { Unload(); }
