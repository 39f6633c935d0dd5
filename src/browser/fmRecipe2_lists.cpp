// The recipe list and the basket: choosing a recipe, the basket flags and
// toolbar, type-ahead, stepping through the list and Ctrl+Q.

#include "browser/fmRecipe2.h"
#include "browser/main_window_access.h"
#include "browser/recipe_display_rules.h"
#include "browser/recipe_rows.h"
#include "data/app_title.h"
#include "data/globals.h"
#include "data/recipe_text.h"
#include "data/shopping.h"
#include "data/texts.h"
#include "data/window_services.h"
#include "platform/jet/dao.h"
#include "platform/vb/convert.h"
#include "platform/vb/onerror.h"

namespace {
constexpr long TypeAheadInterval = 2000;

// While a modal window is up the user acts in it: a row change of this
// window's grids then comes from a re-read, not from the user.
bool modalWindowOpen() {
  for (const vb::Form* f : vb::loadedForms())
    if (f->isModal() && f->Visible()) return true;
  return false;
}

void beepWhenSoundOn() {
  if (gblnSound) vb::Beep();
}
}  // namespace

// Column 0 of the grid's current row as a code; false when there is none.
bool fmRecipe2::fctReadCode(vb::DataGrid& grid, long& code) {
  std::string text;
  if (!vb::resumeNext([&] { text = grid.Columns(0).Text(); }) || text.empty()) return false;
  return vb::resumeNext([&] { code = vb::CLng(text); });
}

// A click and a row change in the list both make the row the current
// recipe.
void fmRecipe2::subShowListRecipe(bool byClick) {
  long code = 0;
  if (!fctReadCode(ssList, code)) return;
  if (!byClick) subHighlightListRow();
  gbytActiveGrid = 1;
  glngCurrentRecipeCode = code;
  subShowIngredients(glngCurrentRecipeCode);
  vb::resumeNext([&] { gstrRecipeName = ssList.Columns(1).Text(); });
}

void fmRecipe2::ssList_Click() { subShowListRecipe(true); }

// The list's current row, the recipe on show, is the one highlighted.
void fmRecipe2::subHighlightListRow() {
  vb::resumeNext([&] {
    ssList.SelBookmarks().RemoveAll();
    ssList.SelBookmarks().Add(ssList.getBookmark());
  });
}

// The list after a search: the recipe on show stays when it was found;
// otherwise the list's first recipe is shown, so the display and the list
// agree. A search that found nothing leaves the display alone.
void fmRecipe2::subShowSearchResult() {
  if (subMoveListToCurrent()) return;
  subShowListRecipe(false);
}

// Only a move the user makes in the grid changes the recipe on show: a
// grid re-read after a basket or list change leaves the display alone.
void fmRecipe2::ssList_RowColChange(const vb::Bookmark& LastRow, int LastCol) {
  (void)LastRow, (void)LastCol;
  if (!ssList.hasFocus() || modalWindowOpen()) return;
  subShowListRecipe(false);
}

void fmRecipe2::ssList_DblClick() {
  long code = 0;
  if (!fctReadCode(ssList, code)) {
    beepWhenSoundOn();
    return;
  }
  if (subAddRecipeToBasket(code)) subShowBasket();
}

// The list and the basket show the recipe name alone, as wide as the grid.
void fmRecipe2::subShowNameColumnOnly(vb::DataGrid& grid) {
  if (grid.columnCount() < 2) return;
  for (int i = 0; i < grid.columnCount(); ++i) grid.Columns(i).setVisible(i == 1);
  grid.Columns(1).setWidth(grid.Width());
  grid.Columns(1).setCaption(fctGetText(1510));
}

void fmRecipe2::ssList_InitColumnProps() { subShowNameColumnOnly(ssList); }
void fmRecipe2::ssBasket_InitColumnProps() { subShowNameColumnOnly(ssBasket); }

// The codes (column 0) of the rows a data control holds now; empty when
// they cannot be read.
std::vector<long> fmRecipe2::fctCodesOf(vb::Data& data) {
  std::vector<long> codes;
  const bool read = vb::resumeNext([&] {
    jet::Recordset clone = data.Recordset().Clone();
    for (clone.MoveFirst(); !clone.Eof(); clone.MoveNext()) codes.push_back(vb::CLng(clone.Fields(0).Value()));
    clone.Close();
  });
  if (!read) codes.clear();
  return codes;
}

void fmRecipe2::ssList_KeyDown(int& KeyCode, int Shift) {
  (void)Shift;
  if (KeyCode == 46) {
    subDeleteRecipe();
    return;
  }
  if (KeyCode < 65 || KeyCode > 90) return;
  Timer9.setInterval(0);
  mstrTypeAhead += static_cast<char>(KeyCode);
  vb::resumeNext([&] {
    jet::Recordset clone = dataList.Recordset().Clone();
    clone.FindFirst("Recipe.Name Like \"" + mstrTypeAhead + "*\"");
    if (!clone.NoMatch()) {
      const long position = clone.AbsolutePosition();
      ssList.MoveFirst();
      if (position > 0) ssList.MoveRecords(position);
    }
    clone.Close();
  });
  Timer9.setInterval(TypeAheadInterval);
}

void fmRecipe2::Timer9_Timer() {
  mstrTypeAhead.clear();
  Timer9.setInterval(TypeAheadInterval);
}

void fmRecipe2::ssBasket_Click() {
  long code = 0;
  if (!fctReadCode(ssBasket, code)) return;
  gbytActiveGrid = 2;
  glngCurrentRecipeCode = code;
  subShowIngredients(glngCurrentRecipeCode);
  vb::resumeNext([&] { gstrRecipeName = ssBasket.Columns(1).Text(); });
}

void fmRecipe2::ssBasket_RowColChange(const vb::Bookmark& LastRow, int LastCol) {
  (void)LastRow, (void)LastCol;
  if (!ssBasket.hasFocus() || modalWindowOpen()) return;
  vb::resumeNext([&] { ssBasket.SelBookmarks().Add(ssBasket.getBookmark()); });
  long code = 0;
  if (!fctReadCode(ssBasket, code)) return;
  glngCurrentRecipeCode = code;
  subShowIngredients(glngCurrentRecipeCode);
}

void fmRecipe2::ssBasket_DblClick() {
  long code = 0;
  if (!fctReadCode(ssBasket, code)) {
    beepWhenSoundOn();
    return;
  }
  if (subRemoveRecipeFromBasket(code)) subShowBasket();
}

bool fmRecipe2::subAddRecipeToBasket(long code) {
  const browser::FlagChange change = browser::fctSetBasketFlag(code, true);
  if (change == browser::FlagChange::AlreadySet) beepWhenSoundOn();
  return change == browser::FlagChange::Changed;
}

bool fmRecipe2::subRemoveRecipeFromBasket(long code) {
  const browser::FlagChange change = browser::fctSetBasketFlag(code, false);
  if (change == browser::FlagChange::AlreadySet) beepWhenSoundOn();
  return change == browser::FlagChange::Changed;
}

void fmRecipe2::tlbBasket_ButtonClick(vb::Button& Button) {
  const std::string& key = Button.Key();
  if (key == "AddToBasket") {
    ssList_DblClick();
  } else if (key == "RemoveFromBasket") {
    ssBasket_DblClick();
  } else if (key == "AddAllToBasket") {
    const std::string question =
        fctGetText(1319) + " (" + std::to_string(glngListCount) + " " + fctGetText(1320) + ")";
    if (vb::MsgBox(question, vb::vbYesNo + vb::vbExclamation, AppTitle) != vb::vbYes) return;
    subSetSelectedForAll();
    subShowBasket();
  } else if (key == "EmptyBasket") {
    long code = 0;
    if (!fctReadCode(ssBasket, code)) return;
    if (vb::MsgBox(fctGetText(1321), vb::vbYesNo + vb::vbExclamation, AppTitle) != vb::vbYes) return;
    subClearBasket();
    subShowBasket();
  } else if (key == "BasketHelp") {
    subShowHelp(126, ssBasket);
  }
}

// Puts the recipes the list shows now (after a search: the found ones)
// into the basket.
void fmRecipe2::subSetSelectedForAll() {
  vb::Screen.setMousePointer(vb::vbHourglass);
  DefaultPointerAtEnd pointer;
  const std::vector<long> codes = fctCodesOf(dataList);
  if (codes.empty()) return;
  long counter = glngBasketCount;
  vb::resumeNext([&] {
    jet::DBEngine::BeginTrans();
    try {
      for (long code : codes) {
        gdbRecipes.Execute("UPDATE Recipe SET Selected = Yes WHERE Code = " + std::to_string(code), jet::dbFailOnError);
        ++counter;
      }
      jet::DBEngine::CommitTrans();
    } catch (...) {
      vb::resumeNext([] { jet::DBEngine::Rollback(); });
      throw;
    }
    browser::subSetStatusText(browser::fctCountsStatusText(glngListCount, counter));
  });
}

void fmRecipe2::subMoveInList(bool forward) {
  if (ssList.Rows() == 0) return;
  jet::Recordset* rs = nullptr;
  if (!vb::resumeNext([&] { rs = &dataList.Recordset(); })) return;
  vb::Err().Clear();
  vb::resumeNext([&] { forward ? rs->MoveNext() : rs->MovePrevious(); });
  long code = 0;
  const bool read = vb::resumeNext([&] { code = vb::CLng(rs->Fields("Code").Value()); });
  if (!read && vb::Err().Number == jet::err::NoCurrentRecord) {
    beepWhenSoundOn();
    vb::resumeNext([&] { forward ? rs->MovePrevious() : rs->MoveNext(); });
    return;
  }
  if (read) {
    glngCurrentRecipeCode = code;
    // The list's highlight steps along, also while the focus is elsewhere
    // (the servings box), where the row change does not show the recipe.
    vb::resumeNext([&] {
      ssList.SelBookmarks().RemoveAll();
      ssList.SelBookmarks().Add(rs->Bookmark());
    });
  }
  subShowIngredients(glngCurrentRecipeCode);
}

void fmRecipe2::subMoveToNextRecipe() { subMoveInList(true); }
void fmRecipe2::subMoveToPreviousRecipe() { subMoveInList(false); }

// Ctrl+Q: the recipe on show as text on the clipboard.
void fmRecipe2::Form_KeyUp(int& KeyCode, int Shift) {
  if (KeyCode != 81 || Shift != 2 || glngCurrentRecipeCode == 0) return;
  const std::string text = fctRecipeToText(glngCurrentRecipeCode);
  if (text.empty()) return;
  vb::Clipboard.Clear();
  vb::Clipboard.SetText(text);
}
