/*
 * Lays out the category window and connects its events: the category grid in the upper frame, the
 * language grid and the unused-only box in the lower one, the buttons down the right side. Both
 * grids take their rows from hidden Data controls.
 */
#include "lists/fmCat.h"

void fmCat::design() {
  Move(0, 0, 7500, 7200);
  frmDisplay.Move(0, 60, 6220, 4900);
  dataCat.setVisible(false);
  ssCategory.setContainer(frmDisplay);
  ssCategory.setDataSource(dataCat);
  ssCategory.setMultiSelect(true);
  ssCategory.setAllowUpdate(false);
  ssCategory.setRecordSelectors(false);
  ssCategory.Move(60, 240, 6100, 4600);

  frmLanguage.Move(0, 5000, 6220, 1700);
  dataLangList.setVisible(false);
  ssLang.setContainer(frmLanguage);
  ssLang.setDataSource(dataLangList);
  ssLang.setAllowUpdate(false);  // ticked by a click, never renamed
  ssLang.setRecordSelectors(false);
  ssLang.Move(120, 300, 3000, 1260);
  chkUnused.setContainer(frmLanguage);
  chkUnused.Move(3300, 300, 2800, 555);

  double top = 240;
  // The tops run 240, 720, 1200, 1680 and 2160, which leaves 105 between buttons 375 high.
  for (vb::CommandButton* b : {&cmdAdd, &cmdModify, &cmdDelete, &cmdPurge, &cmdHelp}) {
    b->Move(6340, top, 1000, 375);
    top += 480;
  }
  cmdPurge.setEnabled(false);
  cmdOK.Move(6340, 6320, 1000, 375);
  // OK is both default and cancel button, so Enter and Escape both press it.
  cmdOK.setDefault(true);
  cmdOK.setCancel(true);
  setCloseBoxButton(&cmdOK);

  VB_ON(ssLang, InitColumnProps);
  VB_ON(ssLang, Click);
  VB_ON(ssCategory, InitColumnProps);
  VB_ON(chkUnused, Click);
  VB_ON(cmdAdd, Click);
  VB_ON(cmdModify, Click);
  VB_ON(cmdDelete, Click);
  VB_ON(cmdPurge, Click);
  VB_ON(cmdHelp, Click);
  VB_ON(cmdOK, Click);
}
