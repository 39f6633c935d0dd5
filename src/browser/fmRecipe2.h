#pragma once
// The recipe window: the recipe list and the basket on the left, the
// current recipe on the right (ingredients scaled to its servings, the
// procedure with the picture, the nutrition facts), the shopping-list panel
// and the main toolbar that runs every recipe command.

#include <string>
#include <vector>

#include "platform/forms/forms.h"

class fmRecipe2 : public vb::Form {
 public:
  fmRecipe2();
  ~fmRecipe2() override;

  // ---- Controls ----
  vb::Toolbar tlbarDetails{this, "tlbarDetails"};
  vb::TextBox TextToolBar1{this, "TextToolBar1"};
  vb::ImageList imlToolbarIcons{this, "imlToolbarIcons"};
  vb::TimerControl Timer9{this, "Timer9"};

  // Left column.
  vb::Data dataList{this, "dataList"};
  vb::DataGrid ssList{this, "ssList"};
  vb::Toolbar tlbBasket{this, "tlbBasket"};
  vb::Data dataBasket{this, "dataBasket"};
  vb::DataGrid ssBasket{this, "ssBasket"};

  // The current recipe.
  vb::Frame fraRecipe2{this, "fraRecipe2"};
  vb::Label lbRecipeName{this, "lbRecipeName"};
  vb::Label lblCategory{this, "lblCategory"};
  vb::Label lblCatValue{this, "lblCatValue"};
  vb::Label lblServe{this, "lblServe"};
  vb::Label lbPortionV{this, "lbPortionV"};
  vb::TextBox txPortionV{this, "txPortionV"};
  vb::Label lbPortionU{this, "lbPortionU"};
  vb::Label lbSource{this, "lbSource"};
  vb::Label lbSourceValue{this, "lbSourceValue"};
  vb::Data dataDetails{this, "dataDetails"};
  vb::DataGrid ssIngredients{this, "ssIngredients"};
  vb::Data dataDrop{this, "dataDrop"};
  vb::DataDropDown ssDrop{this, "ssDrop"};
  vb::TabStrip tabProcNutr{this, "tabProcNutr"};
  vb::ViewPort vsvpNote{this, "vsvpNote"};
  vb::ControlArray<vb::Label> lbBullets{this, "lbBullets"};
  vb::ControlArray<vb::Label> lbNoteLines{this, "lbNoteLines"};
  vb::Image imgView{this, "imgView"};
  vb::PictureBox imgViewSize{this, "imgViewSize"};

  // Nutrition facts (element 0 of each array).
  vb::ControlArray<vb::ViewPort> vsvpNutrient{this, "vsvpNutrient"};
  vb::ControlArray<vb::Frame> fraPicNutrient{this, "fraPicNutrient"};
  vb::ControlArray<vb::Label> lbNutrientCaption{this, "lbNutrientCaption"};
  vb::ControlArray<vb::Line> linNutrient{this, "linNutrient"};
  vb::ControlArray<vb::Label> lbServingSize{this, "lbServingSize"};
  vb::ControlArray<vb::Label> lbCalories{this, "lbCalories"};
  vb::ControlArray<vb::Label> lbCaloriesFat{this, "lbCaloriesFat"};
  vb::ControlArray<vb::Label> lbTotFat{this, "lbTotFat"};
  vb::ControlArray<vb::Label> lbTotFatP{this, "lbTotFatP"};
  vb::ControlArray<vb::Label> lbSatFat{this, "lbSatFat"};
  vb::ControlArray<vb::Label> lbSatFatP{this, "lbSatFatP"};
  vb::ControlArray<vb::Label> lbCholesterol{this, "lbCholesterol"};
  vb::ControlArray<vb::Label> lbCholesterolP{this, "lbCholesterolP"};
  vb::ControlArray<vb::Label> lbSodium{this, "lbSodium"};
  vb::ControlArray<vb::Label> lbSodiumP{this, "lbSodiumP"};
  vb::ControlArray<vb::Label> lbCarbs{this, "lbCarbs"};
  vb::ControlArray<vb::Label> lbCarbsP{this, "lbCarbsP"};
  vb::ControlArray<vb::Label> lbFiber{this, "lbFiber"};
  vb::ControlArray<vb::Label> lbFiberP{this, "lbFiberP"};
  vb::ControlArray<vb::Label> lbSugars{this, "lbSugars"};
  vb::ControlArray<vb::Label> lbSugarsP{this, "lbSugarsP"};
  vb::ControlArray<vb::Label> lbProtein{this, "lbProtein"};
  vb::ControlArray<vb::Label> lbProteinP{this, "lbProteinP"};
  vb::ControlArray<vb::Label> lbVitaminA{this, "lbVitaminA"};
  vb::ControlArray<vb::Label> lbVitaminC{this, "lbVitaminC"};
  vb::ControlArray<vb::Label> lbCalcium{this, "lbCalcium"};
  vb::ControlArray<vb::Label> lbIron{this, "lbIron"};
  vb::ControlArray<vb::Label> lbThiamine{this, "lbThiamine"};
  vb::ControlArray<vb::Label> lbRiboflavin{this, "lbRiboflavin"};
  vb::ControlArray<vb::Label> lbNiacin{this, "lbNiacin"};

  // Shopping panel.
  vb::Frame fraShop{this, "fraShop"};
  vb::Toolbar tlbarShop{this, "tlbarShop"};
  vb::Data dataShopList{this, "dataShopList"};
  vb::DataCombo sscmbShopList{this, "sscmbShopList"};
  vb::Label lbItemN{this, "lbItemN"};
  vb::Label lbItem{this, "lbItem"};

  // ---- Procedures other windows call ----
  void subShowIngredients(long& code);
  void subDisplayNote(std::string& note);
  void subUpdateShopStats(long& shopCode, std::string& dateText);
  void subToolBarControl();
  void subShowRecipeList();
  // The list and the basket read their rows again (a recipe was renamed);
  // the list stays on the current recipe.
  void subReReadList();
  // Moves the list to the current recipe's row and highlights it; false
  // when it shows none.
  bool subMoveListToCurrent();
  // The list was searched: the display follows it (see the definition).
  void subShowSearchResult();
  void subShowBasket();
  std::string fctGetRecipeListSQL();
  long fctGetFirstRecipeCode();
  std::string fctGetUnitStr(long& unitCode);
  std::string fctGetSourceText(long& sourceNum);
  long fctGetOneSourceForNewRecipe();
  bool fctCreateNewRecipeCode();
  bool fctCopyRecipe(long code);
  bool fctDeleteOneRecipe(long& code);
  bool fctDeleteRecipesInBasket();
  void subSelectText();

  // Commands (toolbar keys and the main window's menu).
  void subTlBarSearch();
  void subAddNewRecipe();
  void subModifyExistingRecipe();
  void subTlBarDeleteItem();
  void subTlBarCopyRecipe();
  void subTlBarPreviousRecipe();
  void subTlBarNextRecipe();
  void subTlBarShopping();
  void subTlBarSendEmail();
  void subTlBarCheckEmail();
  void subTlBarSubmit();
  void subTlBarOptions();
  void subTlBarPrint();
  void subTlBarPreview();
  void subTlBarCookvaultSite();

  // Handlers other procedures run.
  void tlbarDetails_ButtonClick(vb::Button& Button);
  void tlbBasket_ButtonClick(vb::Button& Button);
  void tlbarShop_ButtonClick(vb::Button& Button);
  void ssList_Click();
  void ssList_DblClick();
  void ssList_KeyDown(int& KeyCode, int Shift);
  void ssList_RowColChange(const vb::Bookmark& LastRow, int LastCol);
  void ssList_InitColumnProps();
  void ssBasket_Click();
  void ssBasket_DblClick();
  void ssBasket_RowColChange(const vb::Bookmark& LastRow, int LastCol);
  void ssBasket_InitColumnProps();
  void ssIngredients_InitColumnProps();
  void Timer9_Timer();
  void tabProcNutr_Click();
  void txPortionV_LostFocus();
  void subMoveToNextRecipe();
  void subMoveToPreviousRecipe();
  // The list counted again, and the counts shown in the status bar.
  void subShowListCounts();

  // The type-ahead prefix (tests read it).
  const std::string& typeAhead() const { return mstrTypeAhead; }

 protected:
  void design() override;
  void Form_Load() override;
  void Form_Unload(int& Cancel) override;
  void Form_Resize() override;
  void Form_KeyUp(int& KeyCode, int Shift) override;

 private:
  void designLeftColumn();
  void designRecipeFrame();
  void designNutrientPanel();
  void designShopPanel();
  void designToolbars();
  void bindHandlers();

  // Display.
  void ssIngredients_RowLoaded(const vb::Bookmark& Bookmark);
  void ssDrop_InitColumnProps();
  void ssDrop_ValidateList(std::string& Text, int& RtnPassed);
  void txPortionV_GotFocus();
  void txPortionV_KeyPress(int& KeyAscii);
  void subShowPicture(const std::string& fileName);
  void subClearDisplay();
  void subSizeServingsBox();
  // The facts of the recipe shown, when the Nutrition Facts tab is open.
  void subComputeNutrientsWhenShown(long code);

  // Layout.
  void subArrangeListAndBasket();
  void subArrangeShopPanel();
  void subSizePicture();
  void subPlaceNoteUnderTabs();
  void subPlaceHeader();

  // Lists and basket.
  bool subAddRecipeToBasket(long code);
  bool subRemoveRecipeFromBasket(long code);
  void subSetSelectedForAll();
  void subShowListRecipe(bool byClick);
  void subHighlightListRow();
  void subMoveInList(bool forward);
  bool fctReadCode(vb::DataGrid& grid, long& code);
  std::vector<long> fctCodesOf(vb::Data& data);
  void subShowNameColumnOnly(vb::DataGrid& grid);
  void subRefreshList();
  void subRecountList();
  void subWriteCounts();

  // Commands.
  void subDeleteRecipe();
  void subPrintOrPreview(bool preview);
  bool fctBasketHasRecipes();
  void subShowHelp(long contextId, vb::Control& focusTarget);

  // Shopping panel.
  void sscmbShopList_InitColumnProps();
  void sscmbShopList_RowLoaded(const vb::Bookmark& Bookmark);
  void sscmbShopList_CloseUp();
  std::string fctChosenShopDate();
  void subChooseShopRow(long code);
  void subClearShopStats();

  bool mblnLoading = false;
  std::string mstrTypeAhead;
  int mintHighestStep = 0;
};
