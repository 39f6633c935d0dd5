// The shopping-list panel: the chosen list, its item count and date, and
// the buttons that open, create, print, delete and fill shopping lists.

#include "browser/fmRecipe2.h"
#include "browser/main_window_access.h"
#include "browser/recipe_display_rules.h"
#include "browser/recipe_rows.h"
#include "browser/recipe_window_links.h"
#include "data/globals.h"
#include "data/shopping.h"
#include "data/texts.h"
#include "data/window_services.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/onerror.h"
#include "platform/vb/strings.h"

namespace {
// Text that does not convert to a date comes back unchanged. The input may already be shortened,
// since sscmbShopList_RowLoaded rewrites the cells that fctChosenShopDate reads later.
std::string shortDate(const std::string& text) {
  std::string shown = text;
  vb::resumeNext([&] { shown = vb::Format(vb::CDate(text), "Short Date"); });
  return shown;
}
}  // namespace

void fmRecipe2::subUpdateShopStats(long& shopCode, std::string& dateText) {
  vb::resumeNext([&] {
    // If the count fails here, the guard skips the rest and both labels keep their former text.
    const browser::ShopStats stats = browser::fctShopStatsText(browser::fctShopItemCount(shopCode), dateText);
    lbItemN.setCaption(stats.count);
    lbItem.setCaption(stats.words);
    lbItemN.Refresh();
    // The panel is laid out from the widths of these two labels, so their captions have to be set
    // first.
    subArrangeShopPanel();
  });
}

void fmRecipe2::subClearShopStats() {
  lbItemN.setCaption("");
  lbItem.setCaption("");
}

void fmRecipe2::sscmbShopList_InitColumnProps() {
  if (sscmbShopList.list().columnCount() < 3) return;
  // The drop-down is nearly twice as wide as the box: a width of 2000 gives 3850, of which the
  // name gets 3003 and the date 770. The absolute value keeps the width from going negative when
  // the box is very narrow.
  const double w = vb::roundHalfEven(std::abs(2 * sscmbShopList.Width() - 150));
  sscmbShopList.setListWidth(w);
  // Hidden but needed: the handlers read the chosen list's code from this column.
  sscmbShopList.Columns(0).setVisible(false);
  sscmbShopList.Columns(1).setWidth(w * 0.78);
  sscmbShopList.Columns(1).setCaption(fctGetText(1510));
  sscmbShopList.Columns(2).setWidth(w * 0.2);
  sscmbShopList.Columns(2).setCaption(fctGetText(1511));
}

void fmRecipe2::sscmbShopList_RowLoaded(const vb::Bookmark& Bookmark) {
  (void)Bookmark;
  vb::resumeNext([&] {
    vb::GridColumn& date = sscmbShopList.Columns(2);
    date.setText(shortDate(date.Text()));
  });
}

std::string fmRecipe2::fctChosenShopDate() {
  std::string date;
  vb::resumeNext([&] { date = shortDate(sscmbShopList.Columns(2).Text()); });
  return date;
}

void fmRecipe2::sscmbShopList_CloseUp() {
  const std::string code = sscmbShopList.Columns(0).Text();
  // Closed without a row: the list chosen before stays the current one.
  if (code.empty()) return;
  std::string date = fctChosenShopDate();
  glngShopCode = vb::CLng(code);
  subUpdateShopStats(glngShopCode, date);
}

// Makes the list with `code` the chosen one (-1 or a code not listed: the
// first, the newest); with no list left nothing is chosen.
void fmRecipe2::subChooseShopRow(long code) {
  vb::DataList& list = sscmbShopList.list();
  // With codes 7, 5 and 3 in the rows, code 5 gives row 1, while 9 or -1 finds nothing and falls
  // to row 0. Codes are compared as text.
  long row = -1;
  for (long r = 0; code != -1 && r < list.Rows(); ++r)
    if (list.valueOf(r) == std::to_string(code)) row = r;
  if (row == -1 && list.Rows() > 0) row = 0;
  if (row == -1) {
    glngShopCode = 0;
    sscmbShopList.setText("");
    subClearShopStats();
    return;
  }
  sscmbShopList.setText(list.displayOf(row));
  // The row is made current before fctChosenShopDate reads the date column.
  list.setCurrentRow(row);
  glngShopCode = vb::CLng(list.valueOf(row));
  std::string date = fctChosenShopDate();
  subUpdateShopStats(glngShopCode, date);
}

void fmRecipe2::tlbarShop_ButtonClick(vb::Button& Button) {
  const std::string& key = Button.Key();
  std::string chosen;
  vb::resumeNext([&] { chosen = sscmbShopList.Columns(0).Text(); });
  // Only these three buttons work without a chosen list. The others stop here, so the conversions
  // of the chosen code further down never get an empty text.
  if (chosen.empty() && key != "CreateShop" && key != "ShopList" && key != "HelpShop") {
    vb::MsgBox(fctGetText(1560), vb::vbInformation);
    return;
  }
  if (key == "ShowShop") {
    glngShopCode = vb::CLng(chosen);
    runLink(recipeWindowLinks().showShop);
    // The count is read again after the linked window returns, as the items may have changed
    // there.
    std::string date = fctChosenShopDate();
    subUpdateShopStats(glngShopCode, date);
  } else if (key == "ShopList") {
    runLink(recipeWindowLinks().showShopList);
    vb::resumeNext([&] { dataShopList.Refresh(); });
    // A list that is gone after the refresh is not found, and the newest takes its place.
    subChooseShopRow(glngShopCode);
  } else if (key == "PrintShop") {
    glngShopCode = vb::CLng(chosen);
    if (fctIsShopEmpty(glngShopCode)) {
      vb::MsgBox(fctGetText(2063), vb::vbInformation);
      return;
    }
    gintPrintMode = 12;
    browser::subShowPreview(*this);
  } else if (key == "CreateShop") {
    // Handed over by reference; what it holds afterwards is the new list's name. An empty name,
    // which is also the result when no link is set, creates nothing.
    std::string name = "41";
    if (recipeWindowLinks().showEditName)
      recipeWindowLinks().showEditName(name);
    else
      name.clear();
    if (name.empty()) return;
    const long code = fctAddShop(name);
    if (code == -1) vb::MsgBox(fctGetText(1403), vb::vbCritical);
    vb::resumeNext([&] { dataShopList.Refresh(); });
    // Needs the refreshed rows to find the new list. After a failed add the code is -1, so the
    // newest existing list is chosen.
    subChooseShopRow(code);
  } else if (key == "DeleteShop") {
    std::string name;
    vb::resumeNext([&] { name = sscmbShopList.Columns(1).Text(); });
    if (vb::MsgBox(vb::RTrim(fctGetText(1402)) + " \"" + name + "\"", vb::vbYesNo) != vb::vbYes) return;
    glngShopCode = vb::CLng(chosen);
    fctDeleteShop(glngShopCode);
    vb::resumeNext([&] { dataShopList.Refresh(); });
    // Moves glngShopCode off the deleted list, to the newest one left or to 0 when there is none.
    subChooseShopRow(-1);
  } else if (key == "HelpShop") {
    tlbarShop.setHelpContextID(90);
    subShowHelp(90, sscmbShopList);
  } else if (key == "AddToShop") {
    glngShopCode = vb::CLng(chosen);
    // When nothing was added, the count stays as it is and no sound is played.
    if (!fctAddRecipeToShop(glngCurrentRecipeCode, glngShopCode)) return;
    std::string date = fctChosenShopDate();
    subUpdateShopStats(glngShopCode, date);
    std::string sound = "CashReg.wav";
    subPlaySound(sound);
  }
}
