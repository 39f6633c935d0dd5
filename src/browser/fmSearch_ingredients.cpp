// The wanted and unwanted ingredient grids of the search window.
#include <algorithm>
#include <cmath>

#include "browser/fmSearch.h"
#include "data/globals.h"
#include "data/search_text.h"
#include "data/sql_text.h"
#include "data/texts.h"
#include "data/window_services.h"
#include "platform/jet/dao.h"
#include "platform/vb/strings.h"

namespace {
constexpr int KeyEnter = 13;
}  // namespace

std::vector<IngredientRow> fmSearch::fctIngredientRows() {
  std::vector<IngredientRow> rows;
  for (long row = 0; row < ssIngr.Rows(); ++row) {
    IngredientRow r;
    for (int col = 0; col < 3; ++col) r[static_cast<std::size_t>(col)] = ssIngr.cellDisplay(row, col);
    rows.push_back(r);
  }
  return rows;
}

void fmSearch::subIngrTextToGrid() {
  txIngredients.setText(vb::LCase(vb::Trim(txIngredients.Text())));
  if (txIngredients.Text().empty()) return;
  ssIngr.RemoveAll();
  for (const auto& row : ingredientTextToRows(txIngredients.Text()))
    ssIngr.AddItem(row[0] + "\t" + row[1] + "\t" + row[2]);
  try {
    ssIngr.MoveFirst();
  } catch (const std::exception&) {
    // no row to make current
  }
}

void fmSearch::subIngrGridToText() {
  std::string text;
  if (ChkWanted.Value() == vb::vbChecked && ssIngr.Rows() > 0) text = ingredientRowsToText(fctIngredientRows());
  txIngredients.setText(text);
  txIngredients.Refresh();
}

// Each column shows its caption whole; what room is left is shared.
void fmSearch::subIngrColumnLayout() {
  ssIngr.Columns(0).setCaption(fctGetText(1139));
  ssIngr.Columns(1).setCaption(fctGetText(1140) + "1");
  ssIngr.Columns(2).setCaption(fctGetText(1140) + "2");
  const double room = std::nearbyint(std::abs(ssIngr.Width() - 300 - 100)) - 150;
  double captions = 0;
  for (int c = 0; c < 3; ++c) captions += ssIngr.captionWidth(c);
  const double share = std::max(0.0, room - captions) / 3;
  for (int c = 0; c < 3; ++c) ssIngr.Columns(c).setWidth(std::nearbyint(ssIngr.captionWidth(c) + share));
  ssIngr.Columns(1).setBackColor(0xE0E0E0);
  ssIngr.Columns(2).setBackColor(0xE0E0E0);
}

void fmSearch::ChkWanted_Click() {
  ssIngr.setVisible(ChkWanted.Value() == vb::vbChecked);
  subIngrGridToText();
}

void fmSearch::ssIngr_AfterColUpdate(int ColIndex) {
  (void)ColIndex;
  for (int c = 0; c < 3; ++c) {
    const std::string cell = ssIngr.Columns(c).Text();
    if (!cell.empty()) ssIngr.Columns(c).setText(fctNormalizeSearchText(cell));
  }
}

void fmSearch::ssIngr_Change() {
  if (ssIngr.Rows() > 0 && !fctRemoveEmptyGridRows(ssIngr)) return;
  subIngrGridToText();
}

// A typed row becomes a row of the grid when it is written: the text box
// follows, so that Find Now (which rebuilds the grid from the text) keeps it.
void fmSearch::ssIngr_AfterUpdate() { subIngrGridToText(); }

void fmSearch::ssIngr_KeyPress(int& KeyAscii) {
  if (KeyAscii != KeyEnter) return;
  KeyAscii = 0;
  ssIngr.Update();
  subIngrGridToText();
  subApplySearch();
}

void fmSearch::subLoadUnwanted() {
  DataUnwanted.setDatabaseName(databaseFile());
  DataUnwanted.setRecordSource("SELECT Unwanted FROM UNWANTED WHERE Unwanted<>null ORDER BY Unwanted ASC");
  DataUnwanted.Refresh();
  ssUnwanted.Refresh();
  ssUnwanted.setVisible(ChkUnwanted.Value() == vb::vbChecked);
}

void fmSearch::ChkUnwanted_Click() { ssUnwanted.setVisible(ChkUnwanted.Value() == vb::vbChecked); }

void fmSearch::ssUnwanted_InitColumnProps() {
  if (ssUnwanted.columnCount() < 1) return;
  ssUnwanted.Columns(0).setWidth(std::nearbyint(std::abs(ssUnwanted.Width() - 300)));
  ssUnwanted.Columns(0).setCaption(fctGetText(1336));
}

void fmSearch::ssUnwanted_AfterColUpdate(int ColIndex) {
  (void)ColIndex;
  if (ssUnwanted.Rows() > 0) ssUnwanted.Columns(0).setText(vb::Trim(fctNormalizeSearchText(ssUnwanted.Columns(0).Text())));
}

// A committed cell waits for its row to be written; other changes
// (deleted rows) show in order at once.
void fmSearch::ssUnwanted_Change() {
  if (ssUnwanted.Rows() == 0 || ssUnwanted.rowChanged()) return;
  DataUnwanted.Refresh();
  ssUnwanted.Refresh();
}

bool fmSearch::fctIsUnwantedStored(const std::string& word) {
  try {
    auto rs = gdbRecipes.OpenRecordset("UNWANTED", jet::dbOpenDynaset);
    rs.FindFirst("Ucase(Unwanted) = " + sqlQuote(vb::UCase(word)));
    const bool found = !rs.NoMatch();
    rs.Close();
    return found;
  } catch (const std::exception&) {
    return false;  // a failed look-up counts as a word not yet stored
  }
}

// Enter on a word: a new one is written and searched for; one already
// stored (in any letter case) is dropped, so it is never listed twice.
void fmSearch::ssUnwanted_KeyPress(int& KeyAscii) {
  if (KeyAscii != KeyEnter) return;
  const bool pending = ssUnwanted.rowChanged();
  if (!pending && ssUnwanted.Rows() == 0) return;
  KeyAscii = 0;
  const std::string word = vb::Trim(fctNormalizeSearchText(ssUnwanted.Columns(0).Text()));
  if (fctIsUnwantedStored(word)) {
    if (pending) {
      DataUnwanted.Refresh();  // drops the typed row
      ssUnwanted.Refresh();
    }
    return;
  }
  if (pending) ssUnwanted.Columns(0).setText(word);
  ssUnwanted.Update();
  DataUnwanted.Refresh();
  ssUnwanted.Refresh();
  subApplySearch();
}
