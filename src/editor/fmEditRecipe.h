#pragma once
// The recipe editor: edits the recipe current when it opens
// (glngCurrentRecipeCode) in five tabs, and that recipe only, whatever
// becomes current behind it. Every field is written to the database when the user leaves it;
// there is no edit buffer and nothing to cancel.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/list_queries.h"
#include "platform/forms/forms.h"
#include "platform/vb/variant.h"

class fmEditRecipe : public vb::Form {
 public:
  vb::Frame fraRecipe{this, "fraRecipe"};
  vb::TabStrip tabDetails{this, "tabDetails"};
  vb::ControlArray<vb::PictureBox> picPan{this, "picPan"};
  vb::ImageList imlToolbarIcons{this, "imlToolbarIcons"};

  // Information panel.
  vb::Label lbRecipeName{this, "lbRecipeName"};
  vb::TextBox txRecipeName{this, "txRecipeName"};
  vb::Label lbCategory{this, "lbCategory"};
  vb::Data dataCategory{this, "dataCategory"};
  vb::DataCombo sscmbCategory{this, "sscmbCategory"};
  vb::CommandButton cmdCategory{this, "cmdCategory"};
  vb::Label lbChef{this, "lbChef"};
  vb::Data dataChef{this, "dataChef"};
  vb::DataCombo sscmbChef{this, "sscmbChef"};
  vb::CommandButton cmdChef{this, "cmdChef"};
  vb::Label lbServe{this, "lbServe"};
  vb::TextBox txServe{this, "txServe"};
  vb::Data dataServeList{this, "dataServeList"};
  vb::DataCombo sscmbServe{this, "sscmbServe"};
  vb::CommandButton cmdPortion{this, "cmdPortion"};
  vb::Label lbPreparationTime{this, "lbPreparationTime"};
  vb::TextBox txPreparationTime{this, "txPreparationTime"};
  vb::Label lbCookingTime{this, "lbCookingTime"};
  vb::TextBox txCookingTime{this, "txCookingTime"};
  vb::Label lbLanguage{this, "lbLanguage"};
  vb::Label lbLanguageVal{this, "lbLanguageVal"};
  // Keywords.
  vb::Frame fraKeywords{this, "fraKeywords"};
  vb::Label lbKeyword{this, "lbKeyword"};
  vb::TreeView tvKeywords{this, "tvKeywords"};
  vb::Label lbKeyword2{this, "lbKeyword2"};
  vb::ListView lvKey{this, "lvKey"};
  vb::TextBox txAddKeyword{this, "txAddKeyword"};
  vb::CommandButton cmdAddKey{this, "cmdAddKey"};
  vb::CommandButton cmdRemoveKey{this, "cmdRemoveKey"};
  vb::Label lbKeywordInstr{this, "lbKeywordInstr"};

  // Ingredients panel.
  vb::Toolbar tlbarItem{this, "tlbarItem"};
  vb::Data dataItem{this, "dataItem"};
  vb::DataGrid ssItem{this, "ssItem"};
  vb::Data dataDropUnit{this, "dataDropUnit"};
  vb::DataDropDown ssDropUnit{this, "ssDropUnit"};

  // Procedure panel.
  vb::TextBox txProcedure{this, "txProcedure"};

  // Picture panel.
  vb::Image imgDetails{this, "imgDetails"};
  vb::PictureBox imgViewSize{this, "imgViewSize"};
  vb::PictureBox picPictureName{this, "picPictureName"};
  vb::TextBox txPictureName{this, "txPictureName"};
  vb::CommandButton cmdPictureName{this, "cmdPictureName"};

  // Nutrient panel.
  vb::Toolbar tlbarItemNut{this, "tlbarItemNut"};
  vb::Data dataItemNut{this, "dataItemNut"};
  vb::DataGrid ssItemNut{this, "ssItemNut"};
  vb::Data dataDropUnitNut{this, "dataDropUnitNut"};
  vb::DataDropDown ssDropUnitNut{this, "ssDropUnitNut"};
  vb::ControlArray<vb::ViewPort> vsvpNutrient{this, "vsvpNutrient"};
  vb::ControlArray<vb::Frame> fraPicNutrient{this, "fraPicNutrient"};

  // Window buttons.
  vb::CommandButton cmdHelp{this, "cmdHelp"};
  vb::CommandButton cmdSaveExit{this, "cmdSaveExit"};
  vb::CommandButton cmdSave{this, "cmdSave"};
  vb::CommandButton cmdCancel{this, "cmdCancel"};

  // Public procedures.
  void SubUpdatePreparation();
  void subInitializeIngredients();
  void subInitializeIngredientsNut();
  void subTlBarRemoveLine();
  void subTlBarInsertLine();
  void subInsertLineInRecipe(long lngCodeRecipe, long lngCurrentPos);
  bool fctInitKeywordsNode();
  std::string fctGetUSDAName(const std::string& strCodeN);
  std::string fctGetUSDAMeasureDescription(const std::string& strMsreNo);

  // Handlers other code and tests start.
  void tabDetails_Click();
  void cmdHelp_Click();
  void cmdCancel_Click();
  void cmdSave_Click();
  void cmdSaveExit_Click();
  void cmdPictureName_Click();
  void cmdCategory_Click();
  void cmdChef_Click();
  void cmdPortion_Click();
  void cmdAddKey_Click();
  void cmdRemoveKey_Click();
  void tvKeywords_DblClick();
  void lvKey_DblClick();
  void tlbarItem_ButtonClick(vb::Button& Button);
  void tlbarItemNut_ButtonClick(vb::Button& Button);

  // The recipe this editor writes to.
  long recipeCode() const { return mlngRecipeCode; }

  // The record position of the line grids at their last row change.
  vb::Variant varCurrentPos;

 protected:
  void design() override;
  void Form_Load() override;
  void Form_Resize() override;
  void Form_KeyDown(int& KeyCode, int Shift) override;
  void Form_Activate() override;
  void Form_Unload(int& Cancel) override;

 private:
  // Header fields.
  void txRecipeName_KeyPress(int& KeyAscii);
  void txRecipeName_Validate(bool& Cancel);
  void txRecipeName_LostFocus();
  void txServe_GotFocus();
  void txServe_KeyPress(int& KeyAscii);
  void txServe_Validate(bool& Cancel);
  void txServe_LostFocus();
  void txPreparationTime_KeyPress(int& KeyAscii);
  void txPreparationTime_LostFocus();
  void txCookingTime_KeyPress(int& KeyAscii);
  void txCookingTime_LostFocus();
  void txProcedure_KeyPress(int& KeyAscii);
  void txProcedure_LostFocus();
  void sscmbCategory_CloseUp();
  void sscmbServe_CloseUp();
  void sscmbChef_CloseUp();
  void sscmbCategory_InitColumnProps();
  void sscmbServe_InitColumnProps();
  void sscmbChef_InitColumnProps();
  void sscmbCategory_KeyPress(int& KeyAscii);
  void subUpdateQtyInRecipe(long code, double factor);
  void subWriteTime(vb::TextBox& box, const std::string& column);
  void subWriteComboChoice(vb::DataCombo& combo, const std::string& assignment);
  void subWriteIngredientSummary();
  // The summary as the editor closes; false when the database refused it and
  // the user stays in the editor.
  bool fctWriteSummaryForClose();
  // False when the typed number of measures was refused (it stays in its
  // cell).
  bool fctReadTypedMeasures(const vb::Variant& stored);
  // The key filter shared by the name, time and line boxes.
  void subFilterForbidden(int& KeyAscii);

  // Picture.
  void txPictureName_KeyPress(int& KeyAscii);
  void txPictureName_LostFocus();
  void subWritePictureName(const std::string& fileName);
  void subShowPictureName(const std::string& text);
  void subShowPicture(const std::string& path);
  void subReopenList(const std::function<void(vb::Form*)>& show, vb::Data& data, vb::DataCombo& combo,
                     std::string (*nameOf)(long));

  // Ingredient lines (shared by both line grids).
  void ssItem_InitColumnProps();
  void ssItem_RowLoaded(const vb::Bookmark& Bookmark);
  void ssItem_LostFocus();
  void ssItem_BeforeUpdate(int& Cancel);
  void ssItem_KeyPress(int& KeyAscii);
  void ssItem_RowColChange(const vb::Bookmark& LastRow, int LastCol);
  void ssDropUnit_InitColumnProps();
  void ssDropUnit_ValidateList(std::string& Text, int& RtnPassed);
  void subLineColumns(vb::DataGrid& grid);
  void subShowLineRow(vb::DataGrid& grid);
  // Fills in what a typed line lacks, reads its quantity and adds a unit new
  // to the language; false when the quantity was refused (it stays in its
  // cell, and nothing is added).
  bool fctCompleteLineRow(vb::DataGrid& grid);
  // The stored amount of the grid's line (Null when the line is not stored).
  vb::Variant fctStoredAmount(vb::DataGrid& grid, LineAmount amount);
  // A typed amount the quantity reader does not take: `message` is shown.
  // False for a number, a fraction or an empty cell (not one of blanks).
  bool fctRefusedAmount(vb::DataGrid& grid, int col, const std::string& message);
  void subWritePendingLine(vb::DataGrid& grid, vb::Data& data);
  // The grid's pending line written before a toolbar command rereads the
  // grid; false (the refusal said) while it stays unwritten. The command's
  // leave has written a line typed in the focused grid already; the guard
  // stays for a line pending in a grid without the focus: the nutrient link
  // filled in by the USDA window, whose write was refused.
  bool fctLineWritten(vb::DataGrid& grid, vb::Data& data);
  void subAcceptTypedUnit(std::string& typed);
  void subInsertLine(vb::DataGrid& grid, vb::Data& data, bool nutrientGrid);

  // Nutrient-link lines.
  void ssItemNut_InitColumnProps();
  void ssItemNut_RowLoaded(const vb::Bookmark& Bookmark);
  void ssItemNut_LostFocus();
  void ssItemNut_BeforeUpdate(int& Cancel);
  void ssItemNut_KeyPress(int& KeyAscii);
  void ssItemNut_RowColChange(const vb::Bookmark& LastRow, int LastCol);
  void ssItemNut_AfterUpdate();
  void ssDropUnitNut_InitColumnProps();
  void ssDropUnitNut_ValidateList(std::string& Text, int& RtnPassed);
  void subTlBarLinkUsda();

  // Keywords.
  void txAddKeyword_KeyPress(int& KeyAscii);
  void subLoadRecipeKeywords();

  void designNutrientFacts();
  void subBeep();
  std::string databaseFile() const;
  void subFocusTabControl(bool forHelp);

  long mlngRecipeCode = 0;
  // What the picture-name box showed when code last set it: leaving the box
  // writes only a text the user changed.
  std::string mstrShownPictureName;
  // The servings the box held when it last got the focus.
  double mdblServingsAtFocus = 0;
  // The box holds servings whose write the database refused.
  bool mblnServingsUnwritten = false;
  // Set once the recipe record was read: the grids are bound.
  bool mblnRecordRead = false;
  bool mblnShownOnce = false;
  // A key was typed in the number-of-measures column since the facts were
  // last recomputed.
  bool blnQtyWChanged = false;
  // A number of measures was typed in the line not yet written.
  bool blnQtyWUnwritten = false;
  // The nutrition-facts labels that the nutrient totals fill (element 1).
  vb::ControlArray<vb::Label> lbFactCaption{this, "lbFactCaption"};
  std::vector<std::unique_ptr<vb::Label>> mFactValues;
};
