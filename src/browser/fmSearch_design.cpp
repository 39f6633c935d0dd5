/*
 * Lays out the search window in one pass: four panes sharing one place under a row of tabs, a
 * column of buttons at their right, and at the end the ties from control events to handlers.
 * Controls go into their pane's frame, and their coordinates count from that frame, not from the
 * window. No list is read here; the bound grids are only linked to their hidden data controls.
 */
#include "browser/fmSearch.h"

namespace {

constexpr double PaneLeft = 210, PaneTop = 600, PaneWidth = 5235, PaneHeight = 3735;
// PaneWidth less a margin of 120 on either side: 5235 - 240 = 4995.
constexpr double Inner = 4995;  // width of the controls inside a pane
constexpr double ButtonLeft = PaneLeft + PaneWidth + 195;
constexpr long PaneColour = 0xC0C0C0;

}  // namespace

void fmSearch::design() {
  // The buttons start at 210 + 5235 + 195 = 5640; their width of 1455 and a margin of 150 bring
  // that to 7245. A changed pane width stops the build here until WindowWidth agrees, but the 1455
  // in the Move calls below is a separate literal that this check does not see.
  static_assert(ButtonLeft + 1455 + 150 == WindowWidth);
  Move(0, 0, WindowWidth, 4950);
  // With key preview on, Form_KeyDown gets a key before the control that has the focus.
  setKeyPreview(true);
  setToolWindow(true);
  setCloseBoxButton(&cmdExit);
  cmdExit.setCloses(true);

  // The tab row spans the window so that the four captions fit.
  tbsSearch.Move(120, 120, ButtonLeft + 1455 - 105, 390);
  // The keys stand in the order of the frames filled below: the second one, Category, goes with
  // fraSearch(1).
  for (const char* key : {"Name", "Category", "LanguageChef", "Ingredients"}) tbsSearch.addTab(key, key);
  for (int i = 0; i < 4; ++i) {
    vb::Frame& pane = fraSearch.add(i);
    // Panes 1 to 3 start both hidden and far left of the window, so showing one takes a move back
    // to PaneLeft as well as setVisible.
    pane.Move(i == 0 ? PaneLeft : -20000, PaneTop, PaneWidth, PaneHeight);
    pane.setBackColor(PaneColour);
    pane.setVisible(i == 0);
  }

  vb::Frame& name = fraSearch(0);
  for (vb::Control* c : std::initializer_list<vb::Control*>{&LbRecName, &txRecName, &OptAny, &OptBegin,
                                                            &lbIngredients, &txIngredients, &fraHelp})
    c->setContainer(name);
  LbRecName.Move(120, 300, Inner, 255);
  txRecName.Move(120, 570, Inner, 315);
  OptAny.Move(120, 960, Inner, 285);
  OptBegin.Move(120, 1260, Inner, 285);
  lbIngredients.setCaption("Ingredients");
  lbIngredients.Move(120, 1680, Inner, 255);
  txIngredients.Move(120, 1950, Inner, 315);
  fraHelp.Move(120, 2430, Inner, 1185);
  lbHelp.setContainer(fraHelp);
  lbHelp.Move(120, 240, Inner - 240, 870);
  lbHelp.setWordWrap(true);
  for (vb::Control* c : std::initializer_list<vb::Control*>{&OptAny, &OptBegin, &fraHelp})
    c->setBackColor(PaneColour);
  // Back style 0 is transparent, so the labels show the colour of the pane behind them.
  for (vb::Label* l : {&LbRecName, &lbIngredients, &lbHelp, &lbLanguage, &lbChef}) l->setBackStyle(0);

  vb::Frame& category = fraSearch(1);
  ChkCategory.setContainer(category);
  ChkCategory.setCaption("Category");
  ChkCategory.setBackColor(PaneColour);
  ChkCategory.Move(120, 300, Inner, 285);
  for (int i = 0; i < 3; ++i) {
    vb::TextBox& box = txCat.add(i);
    box.setContainer(category);
    // The boxes start at 120, 1500 and 2880, which leaves 105 between neighbours.
    box.Move(120 + i * 1380, 690, 1275, 315);
  }
  cmdSelect.setContainer(category);
  cmdSelect.setCaption("&Select All");
  cmdSelect.Move(120, 1110, 1455, 375);
  dataCategory.setVisible(false);
  ssCategory.setContainer(category);
  ssCategory.setDataSource(dataCategory);
  ssCategory.setAllowUpdate(false);
  // Ends at 1590 + 2025 = 3615, 120 above the pane's lower edge; the lowest control of each other
  // pane ends there too.
  ssCategory.Move(120, 1590, Inner, 2025);

  vb::Frame& languageChef = fraSearch(2);
  for (vb::Control* c : std::initializer_list<vb::Control*>{&lbLanguage, &ssLang, &lbChef, &ssChef})
    c->setContainer(languageChef);
  lbLanguage.setCaption("Languages");
  lbLanguage.Move(120, 300, Inner, 255);
  dataLangList.setVisible(false);
  ssLang.setDataSource(dataLangList);
  ssLang.setAllowUpdate(false);  // ticked by a click, never renamed
  ssLang.Move(120, 570, Inner, 1335);
  lbChef.setCaption("Chefs");
  lbChef.Move(120, 2010, Inner, 255);
  dataChef.setVisible(false);
  ssChef.setDataSource(dataChef);
  ssChef.setAllowUpdate(false);
  ssChef.Move(120, 2280, Inner, 1335);

  vb::Frame& ingredients = fraSearch(3);
  for (vb::Control* c : std::initializer_list<vb::Control*>{&ChkWanted, &ssIngr, &ChkUnwanted, &ssUnwanted})
    c->setContainer(ingredients);
  ChkWanted.setBackColor(PaneColour);
  ChkWanted.Move(120, 240, Inner, 285);
  // This grid has no data control: its columns are made here and its rows come from AddItem.
  // fctIngredientRows and subIngrColumnLayout index columns 0 to 2, so all three must exist before
  // either runs.
  for (int i = 0; i < 3; ++i) ssIngr.addColumn("");
  ssIngr.setAllowAddNew(true);
  ssIngr.setAllowDelete(true);
  ssIngr.Move(120, 540, Inner, 1560);
  ChkUnwanted.setBackColor(PaneColour);
  ChkUnwanted.Move(120, 2190, Inner, 285);
  DataUnwanted.setVisible(false);
  ssUnwanted.setDataSource(DataUnwanted);
  ssUnwanted.setAllowAddNew(true);
  ssUnwanted.setAllowDelete(true);
  ssUnwanted.Move(120, 2490, Inner, 1125);

  cmdSearch.Move(ButtonLeft, 600, 1455, 375);
  cmdNewSearch.setCaption("&New Search");
  cmdNewSearch.Move(ButtonLeft, 1080, 1455, 375);
  cmdHelp.Move(ButtonLeft, 3480, 1455, 375);
  // Ends at 4335, level with the lower edge of the panes (600 + 3735).
  cmdExit.Move(ButtonLeft, 3960, 1455, 375);

  VB_ON(tbsSearch, Click);
  VB_ON(txRecName, KeyPress);
  VB_ON(txRecName, LostFocus);
  VB_ON(txRecName, GotFocus);
  VB_ON(OptAny, Click);
  VB_ON(OptAny, GotFocus);
  VB_ON(OptBegin, Click);
  VB_ON(OptBegin, GotFocus);
  VB_ON(txIngredients, KeyPress);
  VB_ON(txIngredients, GotFocus);
  VB_ON(ChkCategory, Click);
  VB_ON_ARRAY(txCat, GotFocus);
  VB_ON_ARRAY(txCat, KeyPress);
  VB_ON_ARRAY(txCat, LostFocus);
  VB_ON(cmdSelect, Click);
  VB_ON(ssCategory, InitColumnProps);
  VB_ON(ssLang, InitColumnProps);
  VB_ON(ssLang, Click);
  VB_ON(ssChef, InitColumnProps);
  VB_ON(ssChef, Click);
  VB_ON(ChkWanted, Click);
  VB_ON(ssIngr, AfterColUpdate);
  VB_ON(ssIngr, Change);
  VB_ON(ssIngr, AfterUpdate);
  VB_ON(ssIngr, KeyPress);
  VB_ON(ChkUnwanted, Click);
  VB_ON(ssUnwanted, InitColumnProps);
  VB_ON(ssUnwanted, AfterColUpdate);
  VB_ON(ssUnwanted, Change);
  VB_ON(ssUnwanted, KeyPress);
  VB_ON(cmdSearch, Click);
  VB_ON(cmdNewSearch, Click);
  VB_ON(cmdHelp, Click);
  VB_ON(cmdExit, Click);
}
