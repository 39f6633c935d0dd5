// Loading and closing the recipe window, and re-reading the recipe list and
// the basket.

#include "browser/fmRecipe2.h"
#include "browser/grid_moves.h"
#include "browser/main_window_access.h"
#include "browser/recipe_display_rules.h"
#include "browser/recipe_rows.h"
#include "browser/toolbar_icons.h"
#include "browser/toolbar_tables.h"
#include "data/connection.h"
#include "data/globals.h"
#include "data/list_queries.h"
#include "data/texts.h"
#include "data/window_services.h"
#include "platform/vb/onerror.h"
#include "shell/fmMain.h"

namespace {
// Path and name are joined with nothing between them, so gstrDatabasePath has to end in its own
// separator.
std::string databaseFile() { return gstrDatabasePath + gstrDatabaseName; }
}  // namespace

void fmRecipe2::Form_Load() {
  // Holds until the basket and the list are filled and the list stands on its recipe; it drops
  // before DoEvents, so events handled there already find the window loaded.
  mblnLoading = true;
  gblnRecipeWindowOpen = true;
  mstrTypeAhead.clear();
  if (vb::isLoaded<fmMain>()) setWindowState(vb::vbMaximized);
  vb::Screen.setMousePointer(vb::vbHourglass);
  DefaultPointerAtEnd pointer;
  gblnSearchOpen = false;
  glngListCount = 0;
  glngBasketCount = 0;
  gblnRecipeWindowClosed = false;

  ssList.setCaption("&" + fctGetText(1292));
  lblCategory.setCaption(fctGetText(1110));
  lblServe.setCaption("&" + fctGetText(1294));
  lbSource.setCaption(fctGetText(2010));
  fraRecipe2.setCaption(fctGetText(1076));
  fraShop.setCaption(fctGetText(1502));
  ssBasket.setCaption("&" + fctGetText(2011));
  txPortionV.setLeft(lbPortionV.Left());

  browser::subSetToolbarTips(tlbarDetails, browser::mainToolbarButtons());
  for (int i : {9, 10, 11}) tlbarDetails.Buttons(i).setEnabled(false);
  browser::subSetToolbarTips(tlbBasket, browser::basketToolbarButtons());
  browser::subSetToolbarTips(tlbarShop, browser::shopToolbarButtons());
  const long shopTip = gblnShopPanel ? 1541 : 1540;
  tlbarDetails.Buttons("Shopping").setToolTipText(fctGetText(shopTip));
  tlbarDetails.Buttons("Shopping").setValue(gblnShopPanel ? vb::tbrPressed : vb::tbrUnpressed);

  dataDrop.setDatabaseName(databaseFile());
  dataDrop.setRecordSource("SELECT Code, Name FROM Unit");
  vb::resumeNext([&] { dataDrop.Refresh(); });
  dataShopList.setDatabaseName(databaseFile());
  // Newest first: subChooseShopRow takes row 0 as the newest list and relies on this order.
  dataShopList.setRecordSource("SELECT Code, Name, Date FROM Shop ORDER BY Date DESC");
  vb::resumeNext([&] { dataShopList.Refresh(); });
  // A database without shopping lists has no current list, whatever the
  // previous database had.
  glngShopCode = 0;
  subClearShopStats();
  if (sscmbShopList.Rows() > 0) {
    sscmbShopList.MoveFirst();
    // No code matches -1, so the first row, the newest list, becomes the chosen one.
    subChooseShopRow(-1);
  }

  setHelpContextID(125);
  fraRecipe2.setHelpContextID(510);
  tlbarDetails.setHelpContextID(125);
  ssList.setHelpContextID(500);
  ssBasket.setHelpContextID(126);
  tlbBasket.setHelpContextID(126);
  fraShop.setHelpContextID(90);
  tlbarShop.setHelpContextID(90);

  // The status text written here still has a list count of 0; subShowRecipeList counts the list
  // and writes it again.
  subShowBasket();
  subShowRecipeList();
  // Set before the grid is moved, because subMoveListToCurrent looks for exactly this code.
  glngCurrentRecipeCode = fctGetFirstRecipeCode();
  subMoveListToCurrent();
  mblnLoading = false;
  vb::DoEvents();
  subShowIngredients(glngCurrentRecipeCode);
  // Comes last because the layout is worked out from the basket count and from the widths the
  // labels have with their captions in place.
  Form_Resize();
}

// Nothing separates the two parts, so the base statement must itself end where a keyword can
// follow; the basket's query brings its own leading space.
std::string fmRecipe2::fctGetRecipeListSQL() { return fctRecipeListSQL() + "ORDER BY Recipe.Name"; }

// Sets the full list as the source again, which also drops the statement a search left there. The
// refresh is not guarded: if it fails, the error goes to the caller and the counts stay as they
// were.
void fmRecipe2::subShowRecipeList() {
  vb::Screen.setMousePointer(vb::vbHourglass);
  DefaultPointerAtEnd pointer;
  browser::subSetStatusText(fctGetText(1288));
  dataList.setDatabaseName(databaseFile());
  dataList.setRecordSource(fctGetRecipeListSQL());
  dataList.Refresh();
  ssList.Refresh();
  subRecountList();
  subWriteCounts();
}

void fmRecipe2::subShowBasket() {
  vb::Screen.setMousePointer(vb::vbHourglass);
  DefaultPointerAtEnd pointer;
  browser::subSetStatusText(fctGetText(1291) + "...");
  dataBasket.setDatabaseName(databaseFile());
  dataBasket.setRecordSource(fctRecipeListSQL() + " WHERE (Recipe.Selected = Yes) ORDER BY Recipe.Name ASC;");
  dataBasket.Refresh();
  ssBasket.Refresh();
  // Zeroed first, so a count that cannot be read shows as an empty basket and not as the previous
  // one.
  glngBasketCount = 0;
  vb::resumeNext([&] { glngBasketCount = dataBasket.Recordset().RecordCount(); });
  // The heights of list and basket depend on glngBasketCount, so this has to follow the count.
  subArrangeListAndBasket();
  subWriteCounts();
}

// The list count from the list as it stands (after a search, a delete...).
void fmRecipe2::subRecountList() {
  // When the count cannot be read, glngListCount keeps its last value, unlike the basket's count,
  // which falls to 0.
  vb::resumeNext([&] { glngListCount = dataList.Recordset().RecordCount(); });
}

void fmRecipe2::subShowListCounts() {
  subRecountList();
  subWriteCounts();
}

void fmRecipe2::subWriteCounts() { browser::subSetStatusText(browser::fctCountsStatusText(glngListCount, glngBasketCount)); }

// Each step is guarded by itself, so one that fails does not keep the later ones from running. The
// status text is not rewritten here.
void fmRecipe2::subReReadList() {
  vb::resumeNext([&] { dataList.UpdateRecord(); });
  vb::resumeNext([&] { dataBasket.UpdateRecord(); });
  vb::resumeNext([&] { dataList.Refresh(); });
  vb::resumeNext([&] { ssList.ReBind(); });
  // The basket shows the names too.
  vb::resumeNext([&] { dataBasket.Refresh(); });
  vb::resumeNext([&] { ssBasket.ReBind(); });
  subMoveListToCurrent();
}

// False means the recipe on show is not among the rows; the highlight is then left alone, and
// subShowSearchResult falls back on showing a row of the list.
bool fmRecipe2::subMoveListToCurrent() {
  if (!fctMoveGridTo(ssList, dataList, "Code = " + std::to_string(glngCurrentRecipeCode))) return false;
  subHighlightListRow();
  return true;
}

// The list's data control re-reads its current source (the full list or
// the last search).
void fmRecipe2::subRefreshList() {
  // Neither recounts nor writes the status text; subShowListCounts does both.
  dataList.Refresh();
  ssList.Refresh();
}

void fmRecipe2::Form_Unload(int& Cancel) {
  (void)Cancel;
  // Raised before the database closes: while it is set, the search window neither reads its lists
  // again nor calls back into this window.
  gblnRecipeWindowClosed = true;
  browser::subSetStatusText(browser::fctVersionStatusText());
  subCloseDatabase();
  gblnRecipeWindowOpen = false;
  vb::Screen.setMousePointer(vb::vbDefault);
}
