/*
 * Places the name box above its three buttons, with Enter on OK and Escape or the close box on
 * Cancel.
 */
#include "lists/fmEdit.h"

void fmEdit::design() {
  Move(0, 0, 5460, 1740);
  txEdit.Move(180, 180, 4980, 315);
  cmdOK.Move(1500, 780, 1140, 375);
  cmdOK.setDefault(true);
  cmdCancel.Move(2760, 780, 1140, 375);
  cmdCancel.setCancel(true);
  cmdHelp.Move(4020, 780, 1140, 375);
  setCloseBoxButton(&cmdCancel);

  VB_ON(txEdit, KeyPress);
  VB_ON(cmdOK, Click);
  VB_ON(cmdCancel, Click);
  VB_ON(cmdHelp, Click);
}
