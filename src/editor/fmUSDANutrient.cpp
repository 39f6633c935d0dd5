#include "editor/fmUSDANutrient.h"

#include <algorithm>
#include <cmath>

#include "data/app_title.h"
#include "data/database_faults.h"
#include "data/globals.h"
#include "data/list_queries.h"
#include "data/quantities.h"
#include "data/texts.h"
#include "editor/fmEditRecipe.h"
#include "editor/picture_hand_over.h"
#include "platform/jet/dao.h"
#include "platform/jet/sql_text.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/vb/onerror.h"
#include "platform/vb/strings.h"
#include "platform/vb/typed_number.h"

namespace {

// The recipe of the editor that opened this dialog.
long editedRecipe() { return vb::isLoaded<fmEditRecipe>() ? vb::form<fmEditRecipe>().recipeCode() : glngCurrentRecipeCode; }

constexpr double Narrow = 7440, Wide = 10620;
constexpr double SearchHeight = 1815, ListHeight = 6360, LinkHeight = 7500;

// A cell of the editor's current nutrient line; empty text counts as 0.
double editorCell(int col) {
  if (!vb::isLoaded<fmEditRecipe>()) return 0;
  const std::string text = vb::form<fmEditRecipe>().ssItemNut.Columns(col).Text();
  return vb::readTypedQuantity(text).value_or(0);
}

// The number of measures the editor's current line stores (its cell shows
// it rounded); 0 when there is none.
double storedMeasures() {
  const vb::Variant stored =
      fctStoredLineAmount(editedRecipe(), static_cast<long>(editorCell(1)), LineAmount::Measures);
  return stored.isNull() ? 0 : vb::CDbl(stored);
}

std::string databaseFile() { return gstrDatabasePath + gstrDatabaseName; }

// Refusals, worded as the editor's grids word theirs.
constexpr long TextQuantityNoNumber = 9601, TextQuantityMissing = 9611, TextSearchMissing = 9612;
constexpr long TextFoodWithoutMeasure = 9620, TextNoMeasureChosen = 9621, TextNotStored = 9700;
constexpr int KeyReturn = 13;

}  // namespace

std::string fctShortMeasure(const std::string& description) {
  return vb::Left(description, 2) == "1 " && vb::Len(description) > 2 ? vb::Trim(vb::Mid(description, 3)) : description;
}

void fmUSDANutrient::Form_Load() {
  setCaption("Link ingredient to USDA ingredient");
  setHeight(SearchHeight);
  ssNut.setLeft(0);
  fraWeight.setVisible(false);
  setWidth(gblnUSDAInstructions ? Wide : Narrow);
  const long codeN = static_cast<long>(editorCell(6));
  const long msreNo = static_cast<long>(editorCell(8));
  const double qtyW = storedMeasures();
  if (codeN >= 1) {
    txSearch.setText(gstrUSDAName);
    dataNut.setDatabaseName(databaseFile());
    dataNut.setRecordSource("SELECT CodeN, Name FROM N_Item WHERE CodeN=" + std::to_string(codeN));
    vb::resumeNext([&] { dataNut.Refresh(); });
    setHeight(ListHeight);
    if (msreNo >= 1) {
      ssNut_Click();
      // Shown as the editor shows it; linking it unchanged keeps the stored number.
      mStoredMeasures = qtyW;
      mShownMeasures = fctShownNumber(qtyW);
      txWeight.setText(mShownMeasures);
      sscmbNutUnit.MoveFirst();
      for (long i = 0; i <= sscmbNutUnit.Rows(); ++i) {
        if (vb::CLng(vb::nullTo(sscmbNutUnit.Columns(1).Value(), vb::Variant(0L))) == msreNo) break;
        sscmbNutUnit.MoveNext();
      }
      vb::resumeNext([&] { sscmbNutUnit.setText(fctShortMeasure(sscmbNutUnit.Columns(3).Text())); });
      setHeight(LinkHeight);
    }
  }
  setHelpContextID(700);
}

// The load cannot focus a box while the window is hidden; once shown, the
// keyboard goes to the ingredient box, so a name typed at once is searched.
void fmUSDANutrient::Form_Activate() {
  if (mblnShownOnce) return;
  mblnShownOnce = true;
  vb::resumeNext([&] { txSearch.SetFocus(); });
}

// The food list stops where the instructions panel begins.
void fmUSDANutrient::Form_Resize() { ssNut.setWidth(std::min(std::abs(Width() - 70), Narrow - 70)); }

void fmUSDANutrient::subCenter() {
  setTop(std::abs(vb::Screen.Height() - Height()) / 2);
  setLeft(std::abs(vb::Screen.Width() - Width()) / 2);
}

void fmUSDANutrient::cmdSearch_Click() {
  std::string s = vb::Replace(vb::Trim(txSearch.Text()), "*", "");
  if (s.empty()) {
    vb::MsgBox(fctGetText(TextSearchMissing), vb::vbExclamation, AppTitle);
    vb::resumeNext([&] { txSearch.SetFocus(); });
    return;
  }
  // Each comma-separated term must occur in the name, "[" and "#" as
  // themselves, as in the search window.
  std::string where;
  for (const std::string& term : vb::Split(s, ",")) {
    if (!where.empty()) where += " AND ";
    where += "Name Like \"*" + jet::likeText(term) + "*\"";
  }
  dataNut.setDatabaseName(databaseFile());
  dataNut.setRecordSource("SELECT CodeN, Name FROM N_Item WHERE " + where + " ORDER BY Name");
  dataNut.Refresh();
  setHeight(ListHeight);
  subCenter();
}

void fmUSDANutrient::ssNut_Click() {
  const bool chosen = vb::resumeNext([&] {
    glngUSDACode = vb::CLng(ssNut.Columns(0).Value());
    gstrUSDAName = ssNut.Columns(1).Text();
    dataNutUnit.setDatabaseName(databaseFile());
    dataNutUnit.setRecordSource(
        "SELECT N_Weight.CodeN, N_Weight.MsreNo, N_Weight.Gm_Wt, N_Measure.Description "
        "FROM N_Weight INNER JOIN N_Measure ON N_Weight.MsreNo = N_Measure.MsreNo WHERE (N_Weight.CodeN=" +
        std::to_string(glngUSDACode) + ");");
    dataNutUnit.Refresh();
    sscmbNutUnit.setDataFieldList("CodeN");
    sscmbNutUnit.setDataFieldToDisplay("Description");
    sscmbNutUnit.ReBind();
    // The measure on show stays chosen when this food has it too; a measure
    // this food lacks is not shown as if chosen.
    if (sscmbNutUnit.currentRow() < 0) sscmbNutUnit.setText("");
    fraWeight.setCaption("Quantity of " + gstrUSDAName);
    fraWeight.setVisible(true);
    // The dialog grows downwards: the list stays under the pointer, so the
    // second click of a double-click lands on the food the first chose.
    setHeight(LinkHeight);
  });
  if (!chosen) fraWeight.setVisible(false);
}

// Return in the ingredient box searches; the dialog has no Default button,
// which would search from the quantity box too and drop the chosen food.
void fmUSDANutrient::txSearch_KeyPress(int& KeyAscii) {
  if (KeyAscii != KeyReturn) return;
  KeyAscii = 0;
  cmdSearch_Click();
}

void fmUSDANutrient::ssNut_RowColChange(const vb::Bookmark&, int) { ssNut_Click(); }

void fmUSDANutrient::ssNut_InitColumnProps() {
  if (ssNut.columnCount() < 2) return;
  ssNut.Columns(0).setVisible(false);
  ssNut.Columns(1).setWidth(ssNut.Width() * 0.95);
  ssNut.Columns(1).setCaption("USDA Name");
}

void fmUSDANutrient::sscmbNutUnit_InitColumnProps() {
  if (sscmbNutUnit.list().columnCount() < 4) return;
  for (int i = 0; i < 3; ++i) sscmbNutUnit.Columns(i).setVisible(false);
  sscmbNutUnit.Columns(3).setWidth(std::abs(sscmbNutUnit.Width() - 250));
}

void fmUSDANutrient::sscmbNutUnit_RowLoaded(const vb::Bookmark&) {
  vb::GridColumn& description = sscmbNutUnit.Columns(3);
  description.setText(fctShortMeasure(description.Text()));
}

void fmUSDANutrient::cmdLink_Click() {
  const std::string text = vb::Trim(txWeight.Text());
  const std::optional<double> typed = vb::readTypedQuantity(text);
  if (!typed) {
    vb::MsgBox(fctGetText(text.empty() ? TextQuantityMissing : TextQuantityNoNumber), vb::vbExclamation, AppTitle);
    vb::resumeNext([&] { txWeight.SetFocus(); });
    return;
  }
  // A food without measures cannot be linked; one with measures needs one
  // chosen. The dialog stays on the choice either way.
  if (sscmbNutUnit.currentRow() < 0) {
    const bool none = sscmbNutUnit.Rows() == 0;
    vb::MsgBox(fctGetText(none ? TextFoodWithoutMeasure : TextNoMeasureChosen), vb::vbExclamation, AppTitle);
    vb::resumeNext([&] { none ? ssNut.SetFocus() : sscmbNutUnit.SetFocus(); });
    return;
  }
  try {
    const long msreNo = vb::CLng(sscmbNutUnit.Columns(1).Value());
    const double weight = vb::CDbl(sscmbNutUnit.Columns(2).Value());
    const double qty = text == mShownMeasures ? mStoredMeasures : *typed;
    const double position = editorCell(1);
    if (weight > 0 && glngUSDACode >= 1 && msreNo >= 1 && qty > 0 && position > 0) {
      gdbRecipes.Execute("UPDATE Details SET CodeN=" + std::to_string(glngUSDACode) + ",MsreNo = " +
                         std::to_string(msreNo) + ", Weight=" + jet::sqlNumber(weight) + ", QtyW=" + jet::sqlNumber(qty) +
                         " WHERE CodeRecipe=" + std::to_string(editedRecipe()) +
                         " AND Position=" + std::to_string(static_cast<long>(position)));
    }
  } catch (const std::exception& e) {
    // A refused write (a lock, a full disk) keeps the food, the measure and
    // the quantity on show, so that Link can be pressed again.
    vb::MsgBox(fctRefusedWriteMessage(TextNotStored, e), vb::vbExclamation, AppTitle);
    return;
  }
  Unload();
}

void fmUSDANutrient::cmdInstr_Click() {
  gblnUSDAInstructions = !gblnUSDAInstructions;
  subApplyInstructions();
}

void fmUSDANutrient::subApplyInstructions() {
  setWidth(gblnUSDAInstructions ? Wide : Narrow);
  cmdInstr.setCaption(gblnUSDAInstructions ? "C&lose instr. <<" : "&Instructions >>");
}

void fmUSDANutrient::cmdCancel_Click() { Unload(); }

void fmUSDANutrient::cmdHelp_Click() { vb::helpKey(700); }
