/*
 * Places the controls of the receive window and connects its three buttons to their Click
 * handlers.
 */
#include "exchange/fmGetEmail.h"

void fmGetEmail::design() {
  Move(0, 0, 9480, 4410);
  lvEmail.Move(120, 120, 9120, 1935);
  lvEmail.setView(3);
  lvEmail.setFullRowSelect(true);
  eMessage.Move(120, 2160, 9120, 1200);
  eMessage.setMultiLine(true);
  eMessage.setLocked(true);
  eMessage.setScrollBars(2);
  cmdGoDownload.Move(120, 3480, 1095, 375);
  cmdCancel.Move(6720, 3480, 1095, 375);
  cmdCancel.setCancel(true);
  cmdHelp.Move(8040, 3480, 1095, 375);
  // The close box goes through cmdCancel, so it ends in subClose like the button and the Escape
  // key.
  setCloseBoxButton(&cmdCancel);

  VB_ON(cmdGoDownload, Click);
  VB_ON(cmdCancel, Click);
  VB_ON(cmdHelp, Click);
}
