/*
 * Places the label, bar and OK button of the import window and connects OK's Click.
 */
#include "exchange/fmImport.h"

void fmImport::design() {
  Move(0, 0, 4500, 1905);
  lbImport.Move(240, 240, 4020, 315);
  lbImport.setAlignment(2);
  prgbarImport.Move(240, 720, 4020, 300);
  cmdOK.setCaption("OK");
  cmdOK.Move(1700, 1080, 1100, 375);
  cmdOK.setDefault(true);

  VB_ON(cmdOK, Click);
}
