#include "lists/fmShop.h"

void fmShop::design() {
  Move(0, 0, 8460, 6420);
  lbShopListName.Move(120, 165, 1800, 255);
  dataShopList.setVisible(false);
  sscmbShopList.Move(1980, 120, 4200, 315);
  sscmbShopList.setRowSource(dataShopList);
  dataShop.setVisible(false);
  ssShop.setDataSource(dataShop);
  ssShop.setMultiSelect(true);
  ssShop.setAllowUpdate(false);
  ssShop.setAllowDelete(true);
  ssShop.Move(0, 600, 8340, 3960);

  fraTotal.Move(5160, 4620, 3120, 600);
  lbTot.setContainer(fraTotal);
  lbTot.Move(120, 240, 1200, 255);
  lbTotal.setContainer(fraTotal);
  lbTotal.setAlignment(1);
  lbTotal.Move(1560, 240, 1320, 255);

  double left = 120;
  for (vb::CommandButton* b : {&cmdAdd, &cmdModify, &cmdDelete, &cmdMerge, &cmdPrint, &cmdHelp, &cmdOK}) {
    b->Move(left, 5460, 1080, 375);
    left += 1170;
  }
  setCloseBoxButton(&cmdOK);
  // OK ends the window, Modify in edit mode (Done) the edit: a row the
  // database refuses asks whether to go on without it, in Done's own words.
  cmdOK.setCloses(true);
  cmdModify.setEndsEdit(true);

  VB_ON(sscmbShopList, InitColumnProps);
  VB_ON(sscmbShopList, RowLoaded);
  VB_ON(sscmbShopList, CloseUp);
  VB_ON(ssShop, InitColumnProps);
  VB_ON(ssShop, RowLoaded);
  VB_ON(ssShop, KeyPress);
  VB_ON(ssShop, KeyDown);
  VB_ON(ssShop, BeforeUpdate);
  VB_ON(ssShop, AfterUpdate);
  VB_ON(cmdAdd, Click);
  VB_ON(cmdModify, Click);
  VB_ON(cmdDelete, Click);
  VB_ON(cmdMerge, Click);
  VB_ON(cmdPrint, Click);
  VB_ON(cmdHelp, Click);
  VB_ON(cmdOK, Click);
}
