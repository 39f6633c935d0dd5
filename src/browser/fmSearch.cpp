/*
 * Collects search criteria on four tabs, builds one SQL statement from them and makes it the
 * source of the recipe window's list. The search paths end in subApplySearch, which reads the
 * controls through fctSearchCriteria, refreshes the list in fmRecipe2 and writes the counts to the
 * status text. Closing the window only hides it, so the criteria last until subUnloadSearchWindow
 * removes it, and Form_Activate, not Form_Load, brings its lists up to date at each return. The
 * shared flag gblnRecipeWindowClosed stops it from touching the recipe window or the lists while
 * that window closes.
 */
#include "browser/fmSearch.h"

#include "browser/fmRecipe2.h"
#include "data/app_title.h"
#include "data/globals.h"
#include "data/texts.h"
#include "data/window_hooks.h"
#include "data/window_services.h"
#include "platform/jet/dao.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"

namespace {

constexpr int KeyEnter = 13;
constexpr int KeyTab = 9;
constexpr long FailedSearchText = 9200;

// Help ids of the window and of cmdHelp, by tab.
constexpr long TabHelp[4] = {30, 25, 200, 29};

}  // namespace

void fmSearch::Form_Load() {
  setWidth(WindowWidth);
  subCenterForm(*this);
  gblnRecipeWindowClosed = false;

  setCaption(fctGetText(1011));
  LbRecName.setCaption(fctGetText(1128));
  cmdSearch.setCaption(fctGetText(1335));
  ChkWanted.setCaption(fctGetText(1139));
  ChkUnwanted.setCaption(fctGetText(1336));
  const long tabTexts[4] = {1337, 1110, 1338, 1309};
  const long paneTexts[4] = {1011, 1110, 1338, 1309};
  for (int i = 0; i < 4; ++i) {
    // Tabs count from 1 and panes from 0, so tab i + 1 belongs to pane i; tbsSearch_Click uses the
    // same offset.
    tbsSearch.Tabs(i + 1).setCaption(fctGetText(tabTexts[i]));
    fraSearch(i).setCaption(fctGetText(paneTexts[i]));
  }
  OptAny.setCaption(fctGetText(1054));
  OptBegin.setCaption(fctGetText(1055));
  cmdExit.setCaption(fctGetText(1012));
  cmdHelp.setCaption(fctGetText(1031));
  OptAny.setValue(true);
  OptBegin.setValue(false);

  dataLangList.setDatabaseName(databaseFile());
  dataLangList.setRecordSource("SELECT Selected, Language, Code FROM Language WHERE Used = Yes");
  dataLangList.Refresh();
  dataChef.setDatabaseName(databaseFile());
  dataChef.setRecordSource("SELECT Selected, Source, SourceNum FROM Source");
  dataChef.Refresh();

  ssIngr.setVisible(ChkWanted.Value() == vb::vbChecked);
  subIngrColumnLayout();
  subLoadUnwanted();

  dataCategory.setDatabaseName(databaseFile());
  dataCategory.setRecordSource(fctBuildCategorySQL(1, {}));
  dataCategory.Refresh();
  ssCategory.setVisible(true);
  ssCategory.Refresh();

  // With the box unticked this hides the category controls and runs the
  // empty search: the list shows every recipe of the selected languages
  // and chefs at once.
  ChkCategory_Click();

  setHelpContextID(15);
  cmdHelp.setHelpContextID(15);
  const std::pair<vb::Control*, long> whatsThis[] = {
      {&cmdSearch, 17}, {&txRecName, 300},   {&OptAny, 301},    {&OptBegin, 301},   {&cmdNewSearch, 16},
      {&cmdExit, 13},   {&ssIngr, 36},       {&ssUnwanted, 35}, {&ChkWanted, 36},   {&ChkUnwanted, 35},
      {&ssCategory, 306}, {&cmdSelect, 303}, {&txIngredients, 302}, {&ChkCategory, 12}, {&ssLang, 304},
      {&ssChef, 305}};
  for (auto [control, id] : whatsThis) control->setWhatsThisHelpID(id);
  for (auto* box : txCat.elements()) box->setWhatsThisHelpID(11);
}

void fmSearch::Form_Activate() {
  if (gblnRecipeWindowClosed) return;
  // The window is hidden and not unloaded, so Form_Load does not run again and the lists have to
  // be read here.
  subReadListsAgain();
  long selected = 0;
  try {
    auto rs = gdbRecipes.OpenRecordset(
        "SELECT Count(Language.Code) AS CountOfCode From Language WHERE (((Language.Selected)=Yes));",
        jet::dbOpenSnapshot);
    selected = vb::CLng(rs.Fields("CountOfCode").Value());
    rs.Close();
  } catch (const std::exception&) {
    selected = 0;  // a failed count reads as no language selected
  }
  if (selected > 0) {
    // The name box gets the focus only with the first tab in front; a control that is not visible
    // cannot take it.
    if (tbsSearch.selectedIndex() == 1) txRecName.SetFocus();
    return;
  }
  vb::MsgBox(fctGetText(2070), vb::vbInformation);
  // The tab is switched first, so that the language grid's pane is in front when the grid is to
  // take the focus.
  tbsSearch.setSelectedItem(3);
  ssLang.SetFocus();
}

void fmSearch::tbsSearch_Click() {
  const int selected = tbsSearch.selectedIndex();
  for (int i = 0; i < tbsSearch.TabsCount(); ++i) {
    vb::Frame& pane = fraSearch(i);
    // Panes not chosen are both hidden and moved far off to the left.
    pane.setLeft(i == selected - 1 ? 210 : -20000);
    pane.setVisible(i == selected - 1);
  }
  if (selected == 4) {
    // Read before the text goes to the grid, so the tick follows what the user left in the box. An
    // empty box clears the tick, whatever the grid holds.
    const bool typed = !vb::Trim(txIngredients.Text()).empty();
    subIngrTextToGrid();
    subIngrColumnLayout();
    ChkWanted.setValue(typed ? vb::vbChecked : vb::vbUnchecked);
  }
  // TabHelp has four entries; any other tab number would read outside it.
  if (selected >= 1 && selected <= 4) {
    setHelpContextID(TabHelp[selected - 1]);
    cmdHelp.setHelpContextID(TabHelp[selected - 1]);
  }
}

void fmSearch::subSelectTab(int index) {
  const int count = tbsSearch.TabsCount();
  // Wraps around at both ends. With four tabs, 5 gives 8 % 4 + 1 = 1 and 0 gives 3 % 4 + 1 = 4;
  // adding the count keeps the remainder from going negative.
  tbsSearch.setSelectedItem((index + count - 1) % count + 1);
}

void fmSearch::Form_KeyDown(int& KeyCode, int Shift) {
  if (KeyCode != KeyTab) return;
  // Bit 1 is Shift and bit 2 is Ctrl; the mask ignores Alt. Ctrl+Tab goes forward, Ctrl+Shift+Tab
  // back, and a plain Tab is left to move the focus.
  if ((Shift & 3) == 2) subSelectTab(tbsSearch.selectedIndex() + 1);
  if ((Shift & 3) == 3) subSelectTab(tbsSearch.selectedIndex() - 1);
}

void fmSearch::txRecName_KeyPress(int& KeyAscii) {
  if (KeyAscii != KeyEnter) return;
  // Swallows the key, since a single-line text box beeps on Enter.
  KeyAscii = 0;
  // Enter does not take the focus away, so the trimming in txRecName_LostFocus has not happened
  // yet.
  txRecName.setText(vb::Trim(txRecName.Text()));
  cmdSearch_Click();
}

void fmSearch::txRecName_LostFocus() { txRecName.setText(vb::Trim(txRecName.Text())); }
void fmSearch::txRecName_GotFocus() { lbHelp.setCaption(fctGetText(1347) + fctGetText(1348)); }

void fmSearch::OptAny_Click() {
  // Without a name there is nothing for the choice to act on, so no search is run.
  if (!txRecName.Text().empty()) cmdSearch_Click();
}
void fmSearch::OptAny_GotFocus() { lbHelp.setCaption(fctGetText(1332)); }
void fmSearch::OptBegin_Click() {
  if (!txRecName.Text().empty()) cmdSearch_Click();
}
void fmSearch::OptBegin_GotFocus() { lbHelp.setCaption(fctGetText(1339)); }

void fmSearch::txIngredients_KeyPress(int& KeyAscii) {
  if (KeyAscii != KeyEnter) return;
  KeyAscii = 0;
  cmdSearch_Click();
}

void fmSearch::txIngredients_GotFocus() {
  lbHelp.setCaption(fctGetText(1344) + fctGetText(1345) + fctGetText(1346));
}

void fmSearch::cmdSearch_Click() {
  for (auto* box : txCat.elements()) {
    if (!box->Text().empty()) cmdSelect.setEnabled(true);
  }
  txIngredients.setText(vb::Trim(txIngredients.Text()));
  // The criteria do not include this box itself, only the ingredient rows and the tick, so its
  // text must reach the grid and the tick must be set before subApplySearch. An empty box switches
  // the filter off even when rows remain.
  if (!txIngredients.Text().empty()) {
    subIngrTextToGrid();
    subIngrColumnLayout();
    ChkWanted.setValue(vb::vbChecked);
  } else {
    ChkWanted.setValue(vb::vbUnchecked);
  }
  subApplySearch();
}

void fmSearch::cmdNewSearch_Click() {
  // Remembered before the box is unticked below; at the end it tells whether that click has
  // already searched.
  const bool categoryWasOn = ChkCategory.Value() != vb::vbUnchecked;
  // Emptied before the option buttons are reset: their Click searches only while a name stands
  // here.
  txRecName.setText("");
  txIngredients.setText("");
  for (auto* box : txCat.elements()) box->setText("");
  ssUnwanted.setVisible(false);
  ssIngr.setVisible(false);
  ssCategory.setVisible(false);
  ChkUnwanted.setValue(vb::vbUnchecked);
  ChkWanted.setValue(vb::vbUnchecked);
  ChkCategory.setValue(vb::vbUnchecked);  // when it was ticked, its Click searches
  OptAny.setValue(true);
  OptBegin.setValue(false);
  subRefreshSearchCategories(1);
  // With the category filter already off nothing above searched: the
  // cleared criteria must still reach the list.
  if (!categoryWasOn) cmdSearch_Click();
}

void fmSearch::cmdHelp_Click() {
  setHelpContextID(15);
  // Opens the topic tbsSearch_Click stored in the button for the tab in front, not the 15 just
  // given to the window.
  vb::helpKey(cmdHelp.HelpContextID());
}

void fmSearch::cmdExit_Click() { Unload(); }

void fmSearch::Form_Unload(int& Cancel) {
  gblnSearchOpen = false;
  // Never loads the recipe window again while the program closes it.
  if (!gblnRecipeWindowClosed && vb::isLoaded<fmRecipe2>()) vb::form<fmRecipe2>().subToolBarControl();
  // Only hidden: the criteria stay for the next show.
  Cancel = 1;
  Hide();
}

// The ticks are kept apart from the values, so unwanted rows, for example, are passed on even
// while their filter is off.
SearchCriteria fmSearch::fctSearchCriteria() {
  SearchCriteria c;
  c.recipeName = txRecName.Text();
  c.optAny = OptAny.Value();
  c.optBegin = OptBegin.Value();
  c.wantedOn = ChkWanted.Value() == vb::vbChecked;
  c.wanted = fctIngredientRows();
  c.unwantedOn = ChkUnwanted.Value() == vb::vbChecked;
  for (long row = 0; row < ssUnwanted.Rows(); ++row) c.unwanted.push_back(ssUnwanted.cellDisplay(row, 0));
  c.categoryOn = ChkCategory.Value() == vb::vbChecked;
  for (int i = 0; i < 3; ++i) c.categoryParts[static_cast<std::size_t>(i)] = txCat(i).Text();
  return c;
}

// The leading :: is needed: inside the class the member of the same name hides the free function.
std::string fmSearch::fctBuildSearchWhere() { return ::fctBuildSearchWhere(fctSearchCriteria()); }
std::string fmSearch::fctBuildSearchSQL() { return ::fctBuildSearchSQL(fctSearchCriteria()); }

void fmSearch::subApplySearch() {
  vb::Screen.setMousePointer(vb::vbHourglass);
  DefaultPointerAtEnd pointer;
  windowHooks().setStatusText(fctGetText(1288));
  const std::string sql = fctBuildSearchSQL();
  auto& recipes = vb::form<fmRecipe2>();
  recipes.dataList.setDatabaseName(databaseFile());
  // Stays the list's source after this call: subRefreshList repeats this search until
  // subShowRecipeList sets the full list again.
  recipes.dataList.setRecordSource(sql);
  try {
    recipes.dataList.Refresh();
    recipes.ssList.Refresh();
    // The recipe on show stays current when the search finds it.
    recipes.subShowSearchResult();
    // The recordset counts every matching row, not only those fetched.
    glngListCount = recipes.dataList.Recordset().RecordCount();
  } catch (const std::exception& e) {
    // The list stays empty; the user may correct the criteria.
    glngListCount = 0;
    vb::MsgBox(fctGetText(FailedSearchText) + "\r\n" + e.what(), vb::vbExclamation, AppTitle);
  }
  // Written after a failure too, then with a list count of 0; the basket count is the last one
  // known, as a search does not change it.
  windowHooks().setStatusText(std::to_string(glngListCount) + fctGetText(1289) + "/ " +
                              std::to_string(glngBasketCount) + fctGetText(1290));
}

std::string fmSearch::databaseFile() const { return gstrDatabasePath + gstrDatabaseName; }

void subUnloadSearchWindow() {
  if (!vb::isLoaded<fmSearch>()) return;
  // A plain Unload would be cancelled by Form_Unload and only hide the window. The instance is
  // released afterwards, and the criteria go with it.
  vb::form<fmSearch>().unloadWithOwner();
  vb::release<fmSearch>();
}
