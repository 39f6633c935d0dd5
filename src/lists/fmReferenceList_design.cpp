/*
 * Places the grid on the left and the language combo and buttons on the right, then connects the
 * events. Form_Load sets the grid's height again from the client area.
 */
#include "lists/fmReferenceList.h"

void fmReferenceList::design() {
  Move(0, 0, 6420, 5220);
  dataList.setVisible(false);
  ssList.setDataSource(dataList);
  ssList.setMultiSelect(true);
  ssList.setAllowUpdate(false);
  ssList.Move(0, 0, 4080, 4800);

  const double right = 4260, width = 1920;
  lbLang.Move(right, 120, width, 255);
  dataLangue.setVisible(false);
  sscmbLang.Move(right, 390, width, 315);
  sscmbLang.setRowSource(dataLangue);
  // The combo shows the language name while its list carries the code, which fctChosenLanguage
  // reads from column 0.
  sscmbLang.setDataFieldList("Code");
  sscmbLang.setDataFieldToDisplay("Language");
  double top = 960;
  // The tops run from 960 to 3360 in steps of 480, so Help ends at 3735, above OK at 4260.
  for (vb::CommandButton* b : {&cmdAdd, &cmdModify, &cmdDelete, &cmdMerge, &cmdPurge, &cmdHelp}) {
    b->Move(right, top, width, 375);
    top += 480;
  }
  cmdOK.Move(right, 4260, width, 375);
  cmdOK.setDefault(true);
  cmdOK.setCancel(true);
  setCloseBoxButton(&cmdOK);
  if (!kind().perLanguage) {
    lbLang.setVisible(false);
    sscmbLang.setVisible(false);
  }

  VB_ON(ssList, InitColumnProps);
  VB_ON(sscmbLang, InitColumnProps);
  VB_ON(sscmbLang, CloseUp);
  VB_ON(cmdAdd, Click);
  VB_ON(cmdModify, Click);
  VB_ON(cmdDelete, Click);
  VB_ON(cmdMerge, Click);
  VB_ON(cmdPurge, Click);
  VB_ON(cmdHelp, Click);
  VB_ON(cmdOK, Click);
}
