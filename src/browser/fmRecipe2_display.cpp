// The current recipe on the right: header, picture, procedure steps,
// ingredient grid scaled to the servings, the servings box and the tabs.

#include <cmath>

#include "browser/fmRecipe2.h"
#include "browser/recipe_display_rules.h"
#include "browser/recipe_layout.h"
#include "browser/recipe_rows.h"
#include "data/globals.h"
#include "data/nutrients.h"
#include "data/reference_lists.h"
#include "data/texts.h"
#include "data/window_services.h"
#include "platform/jet/dao.h"
#include "platform/vb/convert.h"
#include "platform/vb/onerror.h"
#include "platform/vb/strings.h"

namespace {
// A Null field, such as the left joins give for a missing category or unit, reads as an empty
// text.
std::string textOf(const jet::Recordset& rs, const char* field) {
  return vb::CStr(vb::nullTo(rs.Fields(field).Value(), ""));
}
}  // namespace

// Header texts and globals are filled before the steps that read them: the note layout needs
// gstrNoteText, and the ingredient rows are scaled by gdblServings as they load. While mblnLoading
// is set nothing happens, and a code of 0 clears the display.
void fmRecipe2::subShowIngredients(long& code) {
  if (mblnLoading) return;
  if (code == 0) {
    subClearDisplay();
    return;
  }
  jet::Recordset rs;
  const bool found = vb::resumeNext([&] {
    // The left joins keep a recipe that has no category, unit or source. Two of the selected
    // columns are called PortionUnit, so the unit's name is read below with its table in front.
    rs = gdbRecipes.OpenRecordset(
        "SELECT Recipe.Name AS Recipe, Category.Name AS CatName, Recipe.PortionValue AS PortionValue, "
        "Recipe.PortionUnit, Recipe.Note, Recipe.Language, Recipe.Ingredients, PortionUnit.PortionUnit, "
        "Recipe.Picture, Recipe.SourceNum, Source.Source As SS "
        "FROM ((Recipe LEFT JOIN Category ON Recipe.Category = Category.Code) LEFT JOIN PortionUnit ON "
        "Recipe.PortionUnit = PortionUnit.Code) LEFT JOIN Source ON Recipe.SourceNum = Source.SourceNum "
        "WHERE (((Recipe.Code)=" +
            std::to_string(code) + "));",
        jet::dbOpenSnapshot);
    // MoveFirst fails on an empty result, so a code without a recipe counts as not found, just
    // like a failed query.
    rs.MoveFirst();
  });
  if (!found) return;  // the display keeps what it showed
  DefaultPointerAtEnd pointer;

  subToolBarControl();
  tlbBasket.setVisible(true);

  const std::string name = textOf(rs, "Recipe");
  lbRecipeName.setCaption(browser::fctLabelText(name));
  lbRecipeName.setToolTipText(name + " [Ref. #" + std::to_string(code) + "]");
  const std::string category = textOf(rs, "CatName");
  lblCatValue.setCaption(browser::fctLabelText(category));
  const double servings = vb::CDbl(vb::nullTo(rs.Fields("PortionValue").Value(), 0.0));
  lbPortionV.setCaption(vb::CStr(servings));
  txPortionV.setText(vb::CStr(servings));
  lbPortionU.setCaption(browser::fctLabelText(textOf(rs, "PortionUnit.PortionUnit")));
  gstrRecipeName = name;
  gstrCategoryName = category;
  gdblServings = servings;
  lbSourceValue.setCaption(browser::fctLabelText(textOf(rs, "SS")));
  subShowPicture(textOf(rs, "Picture"));
  glngRecipeLanguage = vb::CLng(vb::nullTo(rs.Fields("Language").Value(), 0L));
  gstrNoteText = textOf(rs, "Note");
  rs.Close();

  subSizePicture();  // lays the note out again
  subPlaceNoteUnderTabs();

  dataDetails.setDatabaseName(gstrDatabasePath + gstrDatabaseName);
  // ssIngredients_InitColumnProps and ssIngredients_RowLoaded use these five columns by position,
  // so their order must stay. The unit code and the position come last and are hidden there.
  dataDetails.setRecordSource(
      "SELECT Details.Qty, Unit.Name AS Unit, Details.Name as Ingredients, DETAILS.Unit, DETAILS.Position  "
      "FROM Details LEFT JOIN Unit ON Details.Unit = Unit.Code WHERE (((Details.CodeRecipe) = " +
      std::to_string(code) + ")) ORDER BY Details.Position;");
  dataDetails.Refresh();
  subSizeServingsBox();
  subWriteCounts();
  // Whatever shows a recipe, and whichever control has the focus, the facts
  // shown are its own.
  subComputeNutrientsWhenShown(code);
}

// No current recipe (an empty list): nothing of a former recipe stays.
void fmRecipe2::subClearDisplay() {
  subToolBarControl();
  for (vb::Label* l : {&lbRecipeName, &lblCatValue, &lbPortionV, &lbPortionU, &lbSourceValue}) l->setCaption("");
  lbRecipeName.setToolTipText("");
  txPortionV.setText("");
  gstrRecipeName.clear();
  gstrCategoryName.clear();
  gdblServings = 0;
  gstrNoteText.clear();
  subShowPicture("");
  subSizePicture();
  subPlaceNoteUnderTabs();
  dataDetails.setRecordSource("");
  vb::resumeNext([&] { dataDetails.Refresh(); });
  subSizeServingsBox();
  subWriteCounts();
  subComputeNutrientsWhenShown(0);
}

// A picture that is missing or cannot be read gives the no-picture state,
// never the previous recipe's picture.
void fmRecipe2::subShowPicture(const std::string& fileName) {
  vb::Picture picture;
  // The tests stop at the first that fails: an empty name is never sent to LoadPicture, an error
  // while loading is caught, and an empty picture counts as not loaded.
  const bool loaded = !fileName.empty() &&
                      vb::resumeNext([&] { picture = vb::LoadPicture(gstrProgramPath + "Photos/" + fileName); }) &&
                      !picture.isNone();
  if (!loaded) {
    imgView.setPicture(vb::Picture());
    imgViewSize.setPicture(vb::Picture());
    imgView.setToolTipText(fctGetText(1279));
    imgView.setTag("No");
    return;
  }
  imgView.setPicture(picture);
  imgViewSize.setPicture(picture);
  imgView.setToolTipText(fileName);
  imgView.setTag("Yes");
}

// Step labels are reused, not unloaded. After a note of five steps mintHighestStep is 4; a
// following note of two steps hides elements 0 to 4 and shows 0 and 1 again.
void fmRecipe2::subDisplayNote(std::string& note) {
  for (int i = 0; i <= mintHighestStep; ++i) {
    lbBullets(i).setVisible(false);
    lbNoteLines(i).setVisible(false);
  }
  const std::vector<std::string> steps = browser::fctNoteSteps(note);
  if (steps.empty()) return;
  double y = 0;
  try {
    const int last = static_cast<int>(steps.size()) - 1;
    for (int i = 0; i <= last; ++i) {
      if (i > mintHighestStep) {
        lbBullets.load(i);
        lbNoteLines.load(i);
        mintHighestStep = i;
      }
      lbBullets(i).setVisible(true);
      lbNoteLines(i).setVisible(true);
      lbNoteLines(i).setLeft(400);
      // The text keeps 400 free on its left and 100 on its right: a virtual width of 3900 gives
      // 3400. The absolute value keeps the width from going negative when the panel is narrower
      // than 500.
      lbNoteLines(i).setWidth(std::fabs(vsvpNote.VirtualWidth() - 500));
    }
    for (int i = 0; i <= last; ++i) {
      lbBullets(i).Move(0, y, 300);
      lbBullets(i).setCaption(std::to_string(i + 1) + ".");
      lbNoteLines(i).setTop(y);
      lbNoteLines(i).setCaption(browser::fctLabelText(steps[static_cast<std::size_t>(i)]));
      y = vb::roundHalfEven(lbNoteLines(i).Height() + y + 100);
    }
  } catch (const std::exception&) {
    // The steps laid out so far stay.
  }
  vsvpNote.setVirtualHeight(y);
}

void fmRecipe2::ssIngredients_InitColumnProps() {
  // The grid can have fewer columns while it is not bound to the ingredient query.
  if (ssIngredients.columnCount() < 5) return;
  const browser::IngredientColumns w = browser::ingredientColumns(ssIngredients.Width());
  ssIngredients.Columns(0).setWidth(w.quantity);
  ssIngredients.Columns(0).setAlignment(vb::ssCaptionAlignmentRight);
  ssIngredients.Columns(1).setWidth(w.unit);
  ssIngredients.Columns(2).setWidth(w.name);
  // A scaled amount shows whole; the ingredient's name gives way.
  ssIngredients.keepTextWhole(0, 2);
  ssIngredients.Columns(3).setVisible(false);
  ssIngredients.Columns(4).setVisible(false);
  ssIngredients.setAllowUpdate(false);
}

void fmRecipe2::ssIngredients_RowLoaded(const vb::Bookmark& Bookmark) {
  (void)Bookmark;
  vb::GridColumn& qty = ssIngredients.Columns(0);
  // This changes the text in the cell, not the stored amount, so new servings show once the rows
  // are loaded again.
  qty.setText(browser::fctQuantityCellText(qty.Text(), gdblServings, gintQuantityDisplay));
}

void fmRecipe2::ssDrop_InitColumnProps() {
  if (ssDrop.list().columnCount() < 2) return;
  ssDrop.Columns(0).setVisible(false);
  ssDrop.Columns(1).setWidth(ssDrop.Width());
}

// RtnPassed stays 0 until the unit has been found or added; -1 is VB's True. A unit that is too
// long is cut, not refused: "teaspoon" becomes "teaspo" after a message. The new text goes back to
// the cell through Text.
void fmRecipe2::ssDrop_ValidateList(std::string& Text, int& RtnPassed) {
  RtnPassed = 0;
  std::string unit = vb::Trim(Text);
  if (vb::Len(unit) > 6) {
    unit = vb::Left(unit, 6);
    vb::MsgBox(fctGetText(1310), vb::vbOKOnly);
  }
  fctFindOrAddUnitChecked(unit, glngRecipeLanguage);
  dataDrop.UpdateRecord();
  dataDrop.Refresh();
  Text = unit;
  RtnPassed = -1;
}

void fmRecipe2::tabProcNutr_Click() {
  const bool procedure = tabProcNutr.SelectedItem().Key() == "Procedure";
  vsvpNote.setVisible(procedure);
  vsvpNutrient(0).setVisible(!procedure);
  imgView.setVisible(procedure);
  // Lets the swapped panels paint before the facts are worked out.
  vb::DoEvents();
  if (!procedure) fctComputeNutrients(glngCurrentRecipeCode, *this, true);
}

void fmRecipe2::subComputeNutrientsWhenShown(long code) {
  if (tabProcNutr.SelectedItem().Key() == "Nutrient") fctComputeNutrients(code, *this, true);
}

// The hidden lbPortionV autosizes to its caption, so that caption must be set before this runs.
void fmRecipe2::subSizeServingsBox() {
  txPortionV.setWidth(lbPortionV.Width() + 200);
  lbPortionU.setLeft(txPortionV.Left() + txPortionV.Width() + 100);
}

void fmRecipe2::txPortionV_GotFocus() {}

// KeyPress comes before the character enters the box, and setting KeyAscii to 0 discards it. Enter
// stores the servings just as leaving the box does. With six digits in the box another is refused,
// as 6 - 0 is over 5; with two of them selected it goes in, as 6 - 2 is 4.
void fmRecipe2::txPortionV_KeyPress(int& KeyAscii) {
  lbPortionV.setCaption(txPortionV.Text());
  subSizeServingsBox();
  if (KeyAscii == 13) {
    KeyAscii = 0;
    txPortionV_LostFocus();
    return;
  }
  const bool digit = KeyAscii >= '0' && KeyAscii <= '9';
  // Servings are a plain number: digits and a decimal mark.
  if (!digit && KeyAscii != '.' && KeyAscii != ',' && KeyAscii != 8) {
    KeyAscii = 0;
    return;
  }
  // Six characters at most, counted as the key leaves the box: a digit
  // typed over a selection replaces it.
  if (digit && vb::Len(txPortionV.Text()) - txPortionV.SelLength() > 5) KeyAscii = 0;
}

void fmRecipe2::txPortionV_LostFocus() {
  const std::optional<double> servings = browser::fctServingsFromText(txPortionV.Text());
  if (!servings) {
    // Not a number: the stored servings come back and nothing is written.
    if (gblnSound) vb::Beep();
    txPortionV.setText(vb::CStr(gdblServings));
    lbPortionV.setCaption(txPortionV.Text());
    subSizeServingsBox();
    return;
  }
  if (glngCurrentRecipeCode == 0) return;
  {
    vb::Screen.setMousePointer(vb::vbHourglass);
    DefaultPointerAtEnd pointer;
    browser::subStoreServings(glngCurrentRecipeCode, *servings);
  }
  // The recipe is read from the database again, so the header, the scaled amounts and the facts
  // follow the stored servings.
  subShowIngredients(glngCurrentRecipeCode);
}

// Works on whichever form is active, not just this one. The cast gives null when the focus is on
// something other than a text box, and the selection is then left alone.
void fmRecipe2::subSelectText() {
  vb::Form* active = vb::Screen.ActiveForm();
  if (!active) return;
  if (auto* box = dynamic_cast<vb::TextBox*>(active->ActiveControl())) {
    box->setSelStart(0);
    box->setSelLength(vb::Len(box->Text()));
  }
}

std::string fmRecipe2::fctGetUnitStr(long& unitCode) { return browser::fctGetUnitStr(unitCode); }
std::string fmRecipe2::fctGetSourceText(long& sourceNum) { return browser::fctGetSourceText(sourceNum); }
