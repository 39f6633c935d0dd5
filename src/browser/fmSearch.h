#pragma once
// The search window: a modeless criteria window whose every search rewrites
// the recipe window's list. Closing only hides it, so the criteria and the
// selected tab stay until the window object is released.

#include <array>
#include <string>
#include <vector>

#include "browser/search_query.h"
#include "platform/forms/forms.h"

class fmSearch : public vb::Form {
 public:
  // Wide enough for the three captions of the wanted-ingredients grid.
  static constexpr double WindowWidth = 7245;
  vb::TabStrip tbsSearch{this, "tbsSearch"};
  vb::ControlArray<vb::Frame> fraSearch{this, "fraSearch"};
  // Name pane.
  vb::Label LbRecName{this, "LbRecName"};
  vb::TextBox txRecName{this, "txRecName"};
  vb::OptionButton OptAny{this, "OptAny"};
  vb::OptionButton OptBegin{this, "OptBegin"};
  vb::Label lbIngredients{this, "lbIngredients"};
  vb::TextBox txIngredients{this, "txIngredients"};
  vb::Frame fraHelp{this, "fraHelp"};
  vb::Label lbHelp{this, "lbHelp"};
  // Category pane.
  vb::CheckBox ChkCategory{this, "ChkCategory"};
  vb::ControlArray<vb::TextBox> txCat{this, "txCat"};
  vb::CommandButton cmdSelect{this, "cmdSelect"};
  vb::Data dataCategory{this, "dataCategory"};
  vb::DataGrid ssCategory{this, "ssCategory"};
  // Language and chef pane.
  vb::Label lbLanguage{this, "lbLanguage"};
  vb::Data dataLangList{this, "dataLangList"};
  vb::DataGrid ssLang{this, "ssLang"};
  vb::Label lbChef{this, "lbChef"};
  vb::Data dataChef{this, "dataChef"};
  vb::DataGrid ssChef{this, "ssChef"};
  // Ingredients pane.
  vb::CheckBox ChkWanted{this, "ChkWanted"};
  vb::DataGrid ssIngr{this, "ssIngr"};
  vb::CheckBox ChkUnwanted{this, "ChkUnwanted"};
  vb::Data DataUnwanted{this, "DataUnwanted"};
  vb::DataGrid ssUnwanted{this, "ssUnwanted"};
  // Buttons beside the panes.
  vb::CommandButton cmdSearch{this, "cmdSearch"};
  vb::CommandButton cmdNewSearch{this, "cmdNewSearch"};
  vb::CommandButton cmdHelp{this, "cmdHelp"};
  vb::CommandButton cmdExit{this, "cmdExit"};

  // The window's public entry for other windows; it has nothing to do.
  void subLostFocusfromMe() {}
  // A reference list changed in another window: the lists are read again
  // and the search runs again, so that the recipe list meets the criteria
  // the window now shows.
  void subReadNamesAgain();

  // The criteria as the controls hold them, and the statement they give.
  SearchCriteria fctSearchCriteria();
  std::string fctBuildSearchWhere();
  std::string fctBuildSearchSQL();
  // Installs the statement in the recipe window and refreshes its list.
  void subApplySearch();
  void subIngrTextToGrid();
  void subIngrGridToText();

  // The event handlers that other code (and tests) start.
  void cmdSearch_Click();
  void cmdNewSearch_Click();
  void cmdExit_Click();

 protected:
  void design() override;
  void Form_Load() override;
  void Form_Activate() override;
  void Form_KeyDown(int& KeyCode, int Shift) override;
  void Form_Unload(int& Cancel) override;

 private:
  void tbsSearch_Click();
  void txRecName_KeyPress(int& KeyAscii);
  void txRecName_LostFocus();
  void txRecName_GotFocus();
  void OptAny_Click();
  void OptAny_GotFocus();
  void OptBegin_Click();
  void OptBegin_GotFocus();
  void txIngredients_KeyPress(int& KeyAscii);
  void txIngredients_GotFocus();

  void ChkCategory_Click();
  void txCat_GotFocus(int Index);
  void txCat_KeyPress(int Index, int& KeyAscii);
  void txCat_LostFocus(int Index);
  void cmdSelect_Click();
  void ssCategory_InitColumnProps();
  void subRefreshSearchCategories(int mode);

  void ssLang_InitColumnProps();
  void ssLang_Click();
  void ssChef_InitColumnProps();
  void ssChef_Click();

  void ChkWanted_Click();
  void ssIngr_AfterColUpdate(int ColIndex);
  void ssIngr_Change();
  void ssIngr_AfterUpdate();
  void ssIngr_KeyPress(int& KeyAscii);
  void subIngrColumnLayout();
  void ChkUnwanted_Click();
  void ssUnwanted_InitColumnProps();
  void ssUnwanted_AfterColUpdate(int ColIndex);
  void ssUnwanted_Change();
  void ssUnwanted_KeyPress(int& KeyAscii);
  void subLoadUnwanted();
  bool fctIsUnwantedStored(const std::string& word);

  void cmdHelp_Click();

  // Re-reads the language, chef and category lists, each grid staying on
  // the entry it stood on while that entry is listed.
  void subReadListsAgain();
  void subSelectTab(int index);
  void subChefLangColumnLayout(vb::DataGrid& grid, const std::string& nameCaption);
  std::vector<IngredientRow> fctIngredientRows();
  std::string databaseFile() const;

  // The category boxes' texts, saved when a box gets the focus and while
  // the category filter is off.
  std::array<std::string, 3> mstrCatText;
};

// Unloads the search window (which only hides it) and releases it, so the
// next Search command loads a fresh one. Nothing when it is not loaded.
void subUnloadSearchWindow();
