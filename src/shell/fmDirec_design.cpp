#include "shell/fmDirec.h"

void fmDirec::design() {
  Move(0, 0, 7080, 4500);
  lbFilename.Move(120, 120, 3000, 255);
  txDbName.Move(120, 400, 3000, 315);
  fileMDB.Move(120, 780, 3000, 3100);
  fileMDB.setPattern("*.cmc");
  lbDirectory.Move(3300, 120, 2400, 255);
  lbPath.Move(3300, 400, 2400, 255);
  Dir1.Move(3300, 780, 2400, 2580);
  Drive1.Move(3300, 3480, 2400, 315);
  cmdOK.Move(5880, 400, 1080, 375);
  cmdOK.setDefault(true);
  cmdCancel.Move(5880, 840, 1080, 375);
  cmdCancel.setCancel(true);
  cmdHelp.Move(5880, 1280, 1080, 375);
  setCloseBoxButton(&cmdCancel);

  VB_ON(cmdOK, Click);
  VB_ON(cmdCancel, Click);
  VB_ON(cmdHelp, Click);
  VB_ON(Dir1, Change);
  VB_ON(Dir1, KeyPress);
  VB_ON(Drive1, Change);
  VB_ON(fileMDB, Click);
  VB_ON(fileMDB, DblClick);
}
