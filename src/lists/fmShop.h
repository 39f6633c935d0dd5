#pragma once
// The shopping list editor: the items of one list (chosen in the combo)
// with quantity, unit, unit price and line total, and the list's grand
// total. Cells are editable only in edit mode (Modify, Add, Enter).

#include <optional>
#include <string>
#include <string_view>

#include "platform/forms/forms.h"

class fmShop : public vb::Form {
 public:
  vb::Label lbShopListName{this, "lbShopListName"};
  vb::Data dataShopList{this, "dataShopList"};
  vb::DataCombo sscmbShopList{this, "sscmbShopList"};
  vb::Data dataShop{this, "dataShop"};
  vb::DataGrid ssShop{this, "ssShop"};
  vb::Frame fraTotal{this, "fraTotal"};
  vb::Label lbTot{this, "lbTot"};
  vb::Label lbTotal{this, "lbTotal"};
  vb::CommandButton cmdAdd{this, "cmdAdd"};
  vb::CommandButton cmdModify{this, "cmdModify"};
  vb::CommandButton cmdDelete{this, "cmdDelete"};
  vb::CommandButton cmdMerge{this, "cmdMerge"};
  vb::CommandButton cmdPrint{this, "cmdPrint"};
  vb::CommandButton cmdHelp{this, "cmdHelp"};
  vb::CommandButton cmdOK{this, "cmdOK"};

  // Adds one empty item to list lngCode; False on a database error.
  bool fctAddIngredientToShop(long lngCode);
  // Sums the shown list's line totals into lbTotal.
  void subCalculTotal();
  // Shows the items of list lngCode (-1: nothing changes).
  void subUpdateShopList(long lngCode);
  bool editMode() const { return mblnEditMode; }

 protected:
  void design() override;
  void Form_Load() override;

 private:
  void sscmbShopList_InitColumnProps();
  void sscmbShopList_RowLoaded(const vb::Bookmark& Bookmark);
  void sscmbShopList_CloseUp();
  void ssShop_InitColumnProps();
  void ssShop_RowLoaded(const vb::Bookmark& Bookmark);
  void ssShop_KeyPress(int& KeyAscii);
  void ssShop_KeyDown(int& KeyCode, int Shift);
  void ssShop_BeforeUpdate(int& Cancel);
  void ssShop_AfterUpdate();
  // The amount of `cell` for the row being written: the stored `field`
  // while the cell shows it as RowLoaded did, else what was typed as `read`
  // takes it (empty: 0); other text is refused with `message` and gives
  // the stored amount.
  double fctCellAmount(vb::GridColumn& cell, std::optional<double> (*read)(std::string_view), const std::string& field,
                       bool blankZero, const std::string& message);
  void cmdAdd_Click();
  void cmdModify_Click();
  void cmdDelete_Click();
  void cmdMerge_Click();
  void cmdPrint_Click();
  void cmdHelp_Click();
  void cmdOK_Click();
  // Puts the combo on the list `code` (no row when it is not listed).
  void subChooseList(long code);
  // The rows as stored again: a typed row not written is given up.
  void subDropTypedRow();
  // Unlocks or locks the cells; Add, Delete and Merge only outside.
  void subSetEditMode(bool on);
  // The combo's list, else the list the grid shows.
  long fctChosenList();

  bool mblnEditMode = false;
  long mlngShownCode = -1;
  vb::Bookmark mAddedItem = vb::noBookmark;  // the item Add made last
};
