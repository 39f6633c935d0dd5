/*
 * Lays out the language dialog and ties its list to the hidden data control that Form_Load fills.
 */
#include "shell/fmLang.h"

void fmLang::design() {
  Move(0, 0, 5700, 2580);
  lbLanguage.Move(240, 240, 1200, 255);
  dataLangue.setVisible(false);
  sscmbLang.Move(1500, 200, 3840, 315);
  sscmbLang.setRowSource(dataLangue);
  // The list shows Language but is keyed on Code; cmdOK_Click reads the code from column 0.
  sscmbLang.setDataFieldList("Code");
  sscmbLang.setDataFieldToDisplay("Language");
  chkShow.Move(240, 720, 5220, 555);
  cmdOK.Move(1860, 1560, 1100, 375);
  cmdOK.setDefault(true);
  cmdCancel.Move(3060, 1560, 1100, 375);
  // Escape presses no button: Cancel would drop the language typed or chosen.
  cmdHelp.Move(4260, 1560, 1100, 375);
  setCloseBoxButton(&cmdCancel);

  VB_ON(sscmbLang, InitColumnProps);
  VB_ON(cmdOK, Click);
  VB_ON(cmdCancel, Click);
  VB_ON(cmdHelp, Click);
}
