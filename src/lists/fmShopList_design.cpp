/*
 * Places the grid on the left and the buttons in a column on its right, binds the grid to the
 * hidden data control and connects the events to their handlers.
 */
#include "lists/fmShopList.h"

void fmShopList::design() {
  Move(0, 0, 7440, 5160);
  dataShopList.setVisible(false);
  ssShopList.setDataSource(dataShopList);
  ssShopList.setMultiSelect(true);
  ssShopList.setAllowUpdate(false);
  ssShopList.setRecordSelectors(false);
  ssShopList.Move(0, 0, 5700, 4740);
  double top = 120;
  for (vb::CommandButton* b : {&cmdAdd, &cmdModify, &cmdCopy, &cmdDelete, &cmdShow, &cmdHelp}) {
    b->Move(5880, top, 1380, 375);
    // The six tops run from 120 to 2520, so the last button ends at 2895, above OK at 4260.
    top += 480;
  }
  cmdOK.Move(5880, 4260, 1380, 375);
  setCloseBoxButton(&cmdOK);

  VB_ON(ssShopList, InitColumnProps);
  VB_ON(ssShopList, RowLoaded);
  VB_ON(ssShopList, HeadClick);
  VB_ON(ssShopList, DblClick);
  VB_ON(cmdAdd, Click);
  VB_ON(cmdModify, Click);
  VB_ON(cmdCopy, Click);
  VB_ON(cmdDelete, Click);
  VB_ON(cmdShow, Click);
  VB_ON(cmdHelp, Click);
  VB_ON(cmdOK, Click);
}
