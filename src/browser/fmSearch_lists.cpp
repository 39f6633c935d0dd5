// The category, language and chef lists of the search window.
#include <cmath>

#include "browser/fmSearch.h"
#include "browser/grid_moves.h"
#include "data/texts.h"
#include "data/window_services.h"
#include "platform/vb/convert.h"
#include "platform/vb/onerror.h"
#include "platform/vb/strings.h"

namespace {

constexpr int KeyEnter = 13;

// Blanks count as text here, so the boxes have to be trimmed before the call.
bool anyText(const vb::ControlArray<vb::TextBox>& boxes) {
  for (auto* box : boxes.elements()) {
    if (!box->Text().empty()) return true;
  }
  return false;
}

// A check-box cell flips: "0" becomes "1", anything else "0".
void toggleSelected(vb::DataGrid& grid) {
  // Without a current row inside the grid there is no cell to flip.
  if (grid.Row() < 0 || grid.Row() >= grid.Rows()) return;
  grid.Columns(0).setText(grid.Columns(0).Text() == "0" ? "1" : "0");
  grid.Update();
}

// Re-runs the data's source; the grid goes back to the entry whose code
// (in `codeColumn`, field `codeField`) it stood on, when still listed.
void requeryKeepingEntry(vb::Data& data, vb::DataGrid& grid, int codeColumn, const std::string& codeField) {
  // The code has to be read before the Refresh, which runs the query anew. If it does not convert
  // to a number, the string stays empty and the grid is left where the Refresh put it.
  const long row = grid.Row();
  std::string code;
  if (row >= 0 && row < grid.Rows())
    vb::resumeNext([&] { code = std::to_string(vb::CLng(grid.cellDisplay(row, codeColumn))); });
  data.Refresh();
  if (!code.empty()) fctMoveGridTo(grid, data, codeField + " = " + code);
}

}  // namespace

void fmSearch::subReadListsAgain() {
  requeryKeepingEntry(dataLangList, ssLang, 2, "Code");
  requeryKeepingEntry(dataChef, ssChef, 2, "SourceNum");
  // Runs the statement last set by subRefreshSearchCategories again; it does not build a new one
  // from the boxes. The code is in column 0 here, but in column 2 of the other two grids.
  requeryKeepingEntry(dataCategory, ssCategory, 0, "Code");
}

void fmSearch::subReadNamesAgain() {
  subReadListsAgain();
  subApplySearch();
}

// Reads the boxes as they stand, so callers trim, restore or clear them first. Mode 2 is passed
// after the box texts were set or typed, mode 1 by Select All and by a click on a language.
void fmSearch::subRefreshSearchCategories(int mode) {
  std::array<std::string, 3> parts;
  for (int i = 0; i < 3; ++i) parts[static_cast<std::size_t>(i)] = txCat(i).Text();
  dataCategory.setDatabaseName(databaseFile());
  dataCategory.setRecordSource(fctBuildCategorySQL(mode, parts));
  dataCategory.Refresh();
  ssCategory.Refresh();
}

void fmSearch::ChkCategory_Click() {
  if (ChkCategory.Value() == vb::vbChecked) {
    ssCategory.setVisible(true);
    for (int i = 0; i < 3; ++i) {
      txCat(i).setVisible(true);
      txCat(i).setText(mstrCatText[static_cast<std::size_t>(i)]);
      txCat(i).Refresh();
    }
    cmdSelect.setVisible(true);
    cmdSelect.setEnabled(false);
  } else {
    ssCategory.setVisible(false);
    for (int i = 0; i < 3; ++i) {
      // Saved before the box is cleared, or the text would be lost. With "soup" in box 0,
      // switching the filter off empties the box and switching it on again brings "soup" back.
      mstrCatText[static_cast<std::size_t>(i)] = txCat(i).Text();
      txCat(i).setText("");
      txCat(i).setVisible(false);
    }
    cmdSelect.setVisible(false);
  }
  subRefreshSearchCategories(2);
  cmdSearch_Click();
}

void fmSearch::txCat_GotFocus(int Index) { mstrCatText[static_cast<std::size_t>(Index)] = txCat(Index).Text(); }

// Trimmed here and on leaving a box, not while typing, so that a blank
// between two words can be typed.
void fmSearch::txCat_KeyPress(int Index, int& KeyAscii) {
  (void)Index;
  if (KeyAscii != KeyEnter) return;
  KeyAscii = 0;
  // All three boxes are trimmed, not just the one typed in, because the button state and the
  // category statement below depend on all of them.
  for (auto* box : txCat.elements()) box->setText(vb::Trim(box->Text()));
  cmdSelect.setEnabled(anyText(txCat));
  vb::Screen.setMousePointer(vb::vbHourglass);
  DefaultPointerAtEnd pointer;
  subRefreshSearchCategories(2);
  cmdSearch_Click();
}

void fmSearch::txCat_LostFocus(int Index) {
  vb::TextBox& box = txCat(Index);
  box.setText(vb::Trim(box.Text()));
  // Compares with the text saved by txCat_GotFocus: "soup" left as "soup " trims back to the same
  // text and starts no search.
  if (box.Text() != mstrCatText[static_cast<std::size_t>(Index)]) {
    // The key handler takes its argument by reference and sets it to 0, so it needs a variable
    // rather than the constant.
    int enter = KeyEnter;
    txCat_KeyPress(Index, enter);
  }
}

void fmSearch::cmdSelect_Click() {
  {
    vb::Screen.setMousePointer(vb::vbHourglass);
    DefaultPointerAtEnd pointer;
    for (auto* box : txCat.elements()) {
      box->setText("");
      box->Refresh();
    }
    cmdSelect.setEnabled(false);
    // The inner block ends right after this, so the pointer object is gone before cmdSearch_Click
    // starts.
    subRefreshSearchCategories(1);
  }
  cmdSearch_Click();
}

void fmSearch::ssCategory_InitColumnProps() {
  if (ssCategory.columnCount() < 3) return;
  const double w = std::nearbyint(std::abs(ssCategory.Width() - 300));
  for (int c = 0; c < ssCategory.columnCount(); ++c) {
    // Hidden columns can still be read: requeryKeepingEntry takes the category code from column 0.
    if (c != 2) ssCategory.Columns(c).setVisible(false);
  }
  // At the designed width, w is 4995 - 300 = 4695 and the column 5634, wider than the grid itself.
  ssCategory.Columns(2).setWidth(w * 1.2);
  ssCategory.Columns(2).setCaption(fctGetText(1085));
}

void fmSearch::subChefLangColumnLayout(vb::DataGrid& grid, const std::string& nameCaption) {
  if (grid.columnCount() < 3) return;
  const double w = std::nearbyint(std::abs(grid.Width() - 100));
  grid.Columns(0).setStyle(vb::ssStyleCheckBox);
  grid.Columns(0).setCaption("");
  // At the designed width, w is 4895, giving 979 for the check box and about 3671 for the name;
  // together they stay inside the grid's 4995.
  grid.Columns(0).setWidth(w * 0.2);
  grid.Columns(1).setWidth(w * 0.75);
  grid.Columns(1).setCaption(nameCaption);
  grid.Columns(2).setVisible(false);
}

// The header follows the interface language.
void fmSearch::ssLang_InitColumnProps() { subChefLangColumnLayout(ssLang, fctGetText(1086)); }
void fmSearch::ssChef_InitColumnProps() { subChefLangColumnLayout(ssChef, fctGetText(2010)); }

void fmSearch::ssLang_Click() {
  toggleSelected(ssLang);
  // A language click rebuilds the category list before the search; a chef click leaves that list
  // alone.
  subRefreshSearchCategories(1);
  subApplySearch();
}

void fmSearch::ssChef_Click() {
  toggleSelected(ssChef);
  subApplySearch();
}
