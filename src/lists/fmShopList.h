#pragma once
// The shopping lists window: every list with its name and date, sorted by
// a heading click, and Add, Rename, Copy (with its items), Delete and Show
// (the list's items in fmShop).

#include "platform/forms/forms.h"

class fmShopList : public vb::Form {
 public:
  vb::Data dataShopList{this, "dataShopList"};
  vb::DataGrid ssShopList{this, "ssShopList"};
  vb::CommandButton cmdAdd{this, "cmdAdd"};
  vb::CommandButton cmdModify{this, "cmdModify"};
  vb::CommandButton cmdCopy{this, "cmdCopy"};
  vb::CommandButton cmdDelete{this, "cmdDelete"};
  vb::CommandButton cmdShow{this, "cmdShow"};
  vb::CommandButton cmdHelp{this, "cmdHelp"};
  vb::CommandButton cmdOK{this, "cmdOK"};

  // Lists the lists in sort order bytSort: 11 name A-Z, 12 name Z-A,
  // 21 oldest first, 22 newest first.
  void subUpdateShopList(unsigned char bytSort);
  unsigned char sortCode() const { return mbytSort; }

 protected:
  void design() override;
  void Form_Load() override;

 private:
  void ssShopList_InitColumnProps();
  void ssShopList_RowLoaded(const vb::Bookmark& Bookmark);
  void ssShopList_HeadClick(int ColIndex);
  void ssShopList_DblClick();
  void cmdAdd_Click();
  void cmdModify_Click();
  void cmdCopy_Click();
  void cmdDelete_Click();
  void cmdShow_Click();
  void cmdHelp_Click();
  void cmdOK_Click();
  void subRefresh();
  // The grid's current list: its code ("" when the grid has no rows).
  std::string fctSelectedCode();
  std::string fctSelectedName();
  // Copies every item of one list into another; False on a database error.
  bool fctCopyShopItems(long lngFrom, long lngTo);

  unsigned char mbytSort = 22;
};
