#include "shell/fmLang.h"

void fmLang::design() {
  Move(0, 0, 4920, 2580);
  lbLanguage.Move(240, 240, 1200, 255);
  dataLangue.setVisible(false);
  sscmbLang.Move(1500, 200, 3060, 315);
  sscmbLang.setRowSource(dataLangue);
  sscmbLang.setDataFieldList("Code");
  sscmbLang.setDataFieldToDisplay("Language");
  chkShow.Move(240, 720, 4320, 555);
  cmdOK.Move(1080, 1560, 1100, 375);
  cmdOK.setDefault(true);
  cmdCancel.Move(2280, 1560, 1100, 375);
  cmdCancel.setCancel(true);
  cmdHelp.Move(3480, 1560, 1100, 375);
  setCloseBoxButton(&cmdCancel);

  VB_ON(sscmbLang, InitColumnProps);
  VB_ON(cmdOK, Click);
  VB_ON(cmdCancel, Click);
  VB_ON(cmdHelp, Click);
}
