/*
 * Drives the recipe search window through simulated typing, clicks and keys, and checks what a
 * user would see: the names listed, the count in glngListCount, the status text and the state of
 * the controls. Opening the window already runs a search without criteria, so a test that needs
 * other data or expects a message at that moment must prepare it before openSearch(). Later
 * searches start from Enter, Find Now or a changed option, and replace both the list and the
 * count. The expected names and counts rest on the fixture's ten recipes, so a change to that data
 * reaches nearly every test here.
 */
#include <QHeaderView>
#include <QStyle>
#include <QTableView>

#include <gtest/gtest.h>

#include "browser/toolbar_tables.h"
#include "data/texts.h"
#include "platform/forms/render.h"
#include "search_window_fixture.h"

namespace {

using search_test::SearchWindowTest;
using Names = std::vector<std::string>;

// The whole list in the order the window shows it. Comparisons with listed() check order as well
// as content, so a new fixture recipe must be put in its sorted place.
const Names AllSelected = {"Cake",         "Cheesecake",  "Coke",         "Grandma's \"best\" stew",
                           "No. #1 burger", "Pesto",       "Soup [quick]", "Soupe à l'oignon",
                           "Tomato salad", "Tomato soup"};

TEST_F(SearchWindowTest, OpeningAppliesTheEmptySearchAndCountsEveryRow) {
  fmSearch& search = openSearch();
  EXPECT_TRUE(search.Visible());
  EXPECT_EQ(listed(), AllSelected);
  EXPECT_EQ(glngListCount, 10);
  ASSERT_FALSE(hooks.status.empty());
  EXPECT_EQ(hooks.status.back(), "10" + fctGetText(1289) + "/ 0" + fctGetText(1290));
  EXPECT_EQ(search.tbsSearch.selectedIndex(), 1);
}

TEST_F(SearchWindowTest, NoSelectedLanguageShowsTheLanguageTab) {
  // Both this update and the message box expectation must precede openSearch(), because opening
  // the window is what raises the message.
  gdbRecipes.Execute("UPDATE Language SET Selected = No");
  fakes.msgbox.expect(vb::vbInformation, fctGetText(2070));
  fmSearch& search = openSearch();
  EXPECT_EQ(search.tbsSearch.selectedIndex(), 3);
  // Frames count from 0 but tabs from 1: tab 3 shows fraSearch(2), and tab 1 would show
  // fraSearch(0).
  EXPECT_TRUE(search.fraSearch(2).Visible());
  EXPECT_FALSE(search.fraSearch(0).Visible());
  EXPECT_TRUE(search.ssLang.hasFocus());
}

TEST_F(SearchWindowTest, EnterInTheNameBoxSearches) {
  fmSearch& search = openSearch();
  // The \r is the Enter key. The outer blanks are trimmed in the box itself, and the match ignores
  // case and finds the text inside a word, hence Cheesecake.
  search.txRecName.typeText("  cake  \r");
  EXPECT_EQ(search.txRecName.Text(), "cake");
  EXPECT_EQ(listed(), (Names{"Cake", "Cheesecake"}));
  EXPECT_EQ(glngListCount, 2);
  search.OptBegin.click();  // a name typed: the option searches at once
  EXPECT_EQ(listed(), (Names{"Cake"}));
}

// Typed quotes, brackets and hashes are matched as they stand.
TEST_F(SearchWindowTest, TypedSpecialCharactersAreSafe) {
  fmSearch& search = openSearch();
  search.txRecName.typeText("\"best\"\r");
  EXPECT_EQ(listed(), (Names{"Grandma's \"best\" stew"}));
  // Typing adds to the text already in the box, so the first search text has to be removed before
  // the next one.
  search.txRecName.setText("");
  // The bracket is left unclosed on purpose: in a Like pattern a bare [ opens a character list, so
  // it must reach the query as a plain character.
  search.txRecName.typeText("[quick\r");
  EXPECT_EQ(listed(), (Names{"Soup [quick]"}));
}

TEST_F(SearchWindowTest, AFailingSearchIsReportedAndTheWindowStays) {
  fmSearch& search = openSearch();
  // Dropped only after the window's opening search has succeeded, so that the search for "cake" is
  // the one that fails.
  gdbRecipes.Execute("DROP TABLE Source");
  fakes.msgbox.expect(vb::vbExclamation, fctGetText(9200)).containing();
  search.txRecName.typeText("cake\r");
  EXPECT_TRUE(search.Visible());
  // The count falls from 10 to 0; a failed search must not leave the previous result's count
  // standing.
  EXPECT_EQ(glngListCount, 0);
}

TEST_F(SearchWindowTest, IngredientTextBecomesGridRowsAndSearches) {
  fmSearch& search = openSearch();
  // Commas separate grid rows and "or" separates the columns within a row: row 0 holds tomato, row
  // 1 holds basil and parsley. The text comes back in lower case without its trailing comma.
  search.txIngredients.typeText("Tomato, Basil or Parsley,\r");
  EXPECT_EQ(search.ChkWanted.Value(), vb::vbChecked);
  ASSERT_GE(search.ssIngr.Rows(), 2);
  EXPECT_EQ(search.ssIngr.cellDisplay(1, 1), "parsley");
  EXPECT_EQ(search.txIngredients.Text(), "tomato, basil or parsley");
  EXPECT_EQ(listed(), (Names{"Tomato salad", "Tomato soup"}));
}

// Words typed into the grid follow the stored search text's rules; Enter
// in the grid searches.
TEST_F(SearchWindowTest, WantedGridCellsAreNormalisedAndEnterSearches) {
  fmSearch& search = openSearch();
  search.tbsSearch.clickTab(4);
  search.ChkWanted.click();
  // Trimmed, put in lower case and the hyphen turned into a blank: " Olive-Oil " becomes "olive
  // oil".
  search.ssIngr.editCell(0, 0, " Olive-Oil ");
  EXPECT_EQ(search.ssIngr.cellDisplay(0, 0), "olive oil");
  search.ssIngr.pressKey(13);
  EXPECT_EQ(search.txIngredients.Text(), "olive oil");
  EXPECT_EQ(listed(), (Names{"Tomato salad"}));
  // Find Now rebuilds the grid from the text: the typed row stays.
  search.ssIngr.editCell(1, 0, "onion");
  search.cmdSearch.click();
  EXPECT_EQ(search.txIngredients.Text(), "olive oil, onion");
  // Rows are combined with "and": no recipe holds both olive oil and onion, although olive oil
  // alone found one.
  EXPECT_EQ(glngListCount, 0);
}

TEST_F(SearchWindowTest, TickingALanguageRebuildsCategoriesAndSearches) {
  fmSearch& search = openSearch();
  search.tbsSearch.clickTab(2);
  search.ChkCategory.click();
  // Taken while both languages are selected, so the later check measures only the category rows
  // that leave with French.
  const long before = search.ssCategory.Rows();
  search.tbsSearch.clickTab(3);
  ASSERT_EQ(search.ssLang.Rows(), 2);
  ASSERT_EQ(search.ssLang.cellDisplay(1, 1), "Français");
  EXPECT_EQ(search.ssLang.Columns(1).Caption(), fctGetText(1086));  // follows the interface language
  search.ssLang.clickRow(1, 1);
  // The tick is written to the Language table at once: of two selected languages one remains.
  EXPECT_EQ(vb::CLng(gdbRecipes.OpenRecordset("SELECT Count(*) FROM Language WHERE Selected = Yes")
                         .Fields(0)
                         .Value()),
            1);
  EXPECT_EQ(search.ssCategory.Rows(), before - 11);
  EXPECT_EQ(glngListCount, 9);  // the French recipe left the list
  search.ssLang.clickRow(1, 1);
  EXPECT_EQ(glngListCount, 10);
}

TEST_F(SearchWindowTest, CategoryBoxesKeepInnerBlanksAndFilterOnEnter) {
  fmSearch& search = openSearch();
  search.tbsSearch.clickTab(2);
  search.ChkCategory.click();
  search.txCat(0).typeText("main dish ");
  // Trimming on each key would swallow the blank between two words before the second could be
  // typed; Enter trims instead.
  EXPECT_EQ(search.txCat(0).Text(), "main dish ");  // not trimmed while typing
  search.txCat(0).typeText("\r");
  EXPECT_EQ(search.txCat(0).Text(), "main dish");
  EXPECT_EQ(search.ssCategory.Rows(), 1);
  EXPECT_EQ(listed(), (Names{"Grandma's \"best\" stew", "No. #1 burger"}));
  EXPECT_TRUE(search.cmdSelect.Enabled());
  // Unticking keeps the texts for the next tick.
  search.ChkCategory.click();
  EXPECT_EQ(search.txCat(0).Text(), "");
  EXPECT_EQ(glngListCount, 10);
  search.ChkCategory.click();
  EXPECT_EQ(search.txCat(0).Text(), "main dish");
}

TEST_F(SearchWindowTest, NewSearchClearsEveryCriterion) {
  fmSearch& search = openSearch();
  search.txRecName.typeText("soup\r");
  search.OptBegin.click();
  search.txIngredients.typeText("onion\r");
  // Proves that all three criteria are in force before they are cleared: the name must begin with
  // "soup", which rules out Tomato soup, and onion leaves one recipe.
  ASSERT_EQ(listed(), (Names{"Soup [quick]"}));
  search.cmdNewSearch.click();
  EXPECT_EQ(search.txRecName.Text(), "");
  EXPECT_EQ(search.txIngredients.Text(), "");
  EXPECT_TRUE(search.OptAny.Value());
  EXPECT_EQ(search.ChkWanted.Value(), vb::vbUnchecked);
  EXPECT_EQ(search.ChkCategory.Value(), vb::vbUnchecked);
  EXPECT_EQ(listed(), AllSelected);
}

TEST_F(SearchWindowTest, UnwantedWordsAreStoredOnceAndSearched) {
  fmSearch& search = openSearch();
  search.tbsSearch.clickTab(4);
  search.ChkUnwanted.click();
  ASSERT_EQ(search.ssUnwanted.Rows(), 5);
  // Each search adds a status text, so an unchanged size later shows that none ran.
  const std::size_t searches = hooks.status.size();
  // Row numbers start at 0, so row Rows(), here 5, is the one after the last and takes a new word.
  // PEANUT is already listed in another case and is dropped.
  search.ssUnwanted.editCell(search.ssUnwanted.Rows(), 0, "PEANUT");
  search.ssUnwanted.pressKey(13);
  EXPECT_EQ(unwantedRows(), 5);
  EXPECT_EQ(search.ssUnwanted.Rows(), 5);
  EXPECT_EQ(hooks.status.size(), searches);  // no search ran

  search.ssUnwanted.editCell(search.ssUnwanted.Rows(), 0, " Garlic ");
  search.ssUnwanted.pressKey(13);
  EXPECT_EQ(unwantedRows(), 6);
  EXPECT_EQ(search.ssUnwanted.cellDisplay(1, 0), "garlic");  // listed in order
  EXPECT_EQ(glngListCount, 9);  // Pesto holds garlic
}

TEST_F(SearchWindowTest, ClosingHidesAndKeepsCriteriaAndTab) {
  fmSearch& search = openSearch();
  // A lambda, so that the button's state is read afresh at each check; it is disabled while the
  // search window is open.
  const auto newRecipe = [this] { return recipes().tlbarDetails.Buttons("NewRecipe").Enabled(); };
  EXPECT_TRUE(gblnSearchOpen);
  EXPECT_FALSE(newRecipe());
  search.txRecName.typeText("cake\r");
  search.tbsSearch.clickTab(2);
  search.cmdExit.click();
  EXPECT_TRUE(vb::isLoaded<fmSearch>());
  EXPECT_FALSE(search.Visible());
  EXPECT_FALSE(gblnSearchOpen);
  EXPECT_TRUE(newRecipe());

  fmSearch& again = openSearch();
  // Closing only hides the window, so opening it again yields the same object with its texts and
  // tab intact.
  EXPECT_EQ(&again, &search);
  EXPECT_EQ(again.txRecName.Text(), "cake");
  EXPECT_EQ(again.tbsSearch.selectedIndex(), 2);
  EXPECT_FALSE(newRecipe());
  again.closeBox();
  EXPECT_FALSE(again.Visible());
  EXPECT_TRUE(newRecipe());
}

TEST_F(SearchWindowTest, CtrlTabCyclesTheTabs) {
  fmSearch& search = openSearch();
  // Key 9 is Tab; in the shift mask 1 is Shift and 2 is Ctrl. Going back from tab 1 wraps to tab
  // 4, and going forward from there wraps to tab 1.
  search.pressKey(9, 2 | 1);  // Ctrl+Shift+Tab on tab 1
  EXPECT_EQ(search.tbsSearch.selectedIndex(), 4);
  search.pressKey(9, 2);
  EXPECT_EQ(search.tbsSearch.selectedIndex(), 1);
  EXPECT_EQ(search.HelpContextID(), 30);
}

// Every caption of the wanted-ingredients grid shows whole in its header
// section, and the grid's columns stay inside the grid.
TEST_F(SearchWindowTest, WantedGridCaptionsShowWhole) {
  fmSearch& search = openSearch();
  search.tbsSearch.clickTab(4);
  if (search.ChkWanted.Value() == vb::vbUnchecked) search.ChkWanted.click();
  QTableView* grid = nullptr;
  // The grid is recognised by being visible with three columns, so its tab must be showing first.
  // If several views matched, the last would be taken.
  for (auto* view : static_cast<QWidget*>(search.nativeWindow())->findChildren<QTableView*>())
    if (view->isVisible() && view->model()->columnCount() == 3) grid = view;
  ASSERT_TRUE(grid);
  QHeaderView* header = grid->horizontalHeader();
  int used = 0;
  for (int c = 0; c < 3; ++c) {
    const QString caption = grid->model()->headerData(c, Qt::Horizontal).toString();
    SCOPED_TRACE(caption.toStdString());
    // The caption's width plus a margin on both sides: 60 pixels of text with a margin of 4 need a
    // section of at least 68.
    const int needed = header->fontMetrics().horizontalAdvance(caption) + 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin);
    EXPECT_GE(header->sectionSize(c), needed);
    used += header->sectionSize(c);
  }
  EXPECT_LE(used, grid->viewport()->width());
}

// One picture per tab for the eye.
TEST_F(SearchWindowTest, Screenshots) {
  fmSearch& search = openSearch();
  search.txRecName.typeText("cake\r");
  search.txIngredients.typeText("tomato, basil or parsley");
  const std::string folder = std::string(std::getenv("COOKVAULT_BUILD_DIR")) + "/screens/";
  const char* names[] = {"name", "category", "language", "ingredients"};
  for (int tab = 1; tab <= 4; ++tab) {
    search.tbsSearch.clickTab(tab);
    // A click toggles the box, so it is clicked only when unticked; otherwise the picture would
    // lose the criteria it should show.
    if (tab == 2 && search.ChkCategory.Value() == vb::vbUnchecked) search.ChkCategory.click();
    if (tab == 4 && search.ChkUnwanted.Value() == vb::vbUnchecked) search.ChkUnwanted.click();
    // Tabs count from 1 and the array from 0: tab 2 takes names[1] and is saved as
    // fmSearch-category.png.
    EXPECT_TRUE(vb::renderToPng(search, folder + "fmSearch-" + names[tab - 1] + ".png"));
  }
}

}  // namespace
