#include "shell/fmDirec.h"

#include <initializer_list>

void fmDirec::design() {
  Move(0, 0, 7140, 4560);
  lbFilename.Move(120, 120, 3000, 255);
  txDbName.Move(120, 400, 3000, 315);
  fileMDB.Move(120, 780, 3000, 3015);
  fileMDB.setPattern("*.cmc");
  lbDirectory.Move(3300, 120, 3720, 255);
  lbPath.Move(3300, 420, 3720, 255);
  Dir1.Move(3300, 780, 3720, 2580);
  Drive1.Move(3300, 3480, 3720, 315);
  cmdOK.Move(3600, 4020, 1080, 375);
  cmdOK.setDefault(true);
  cmdCancel.Move(4770, 4020, 1080, 375);
  // Escape presses no button: Cancel would drop the typed file name.
  cmdHelp.Move(5940, 4020, 1080, 375);
  setCloseBoxButton(&cmdCancel);
  // Two columns: the file column, then the folder column, so that each
  // label leads to the list under it.
  int tabIndex = 0;
  for (vb::Control* c : std::initializer_list<vb::Control*>{&lbFilename, &txDbName, &fileMDB, &lbDirectory, &lbPath, &Dir1,
                                                           &Drive1, &cmdOK, &cmdCancel, &cmdHelp})
    c->setTabIndex(tabIndex++);

  VB_ON(cmdOK, Click);
  VB_ON(cmdCancel, Click);
  VB_ON(cmdHelp, Click);
  VB_ON(Dir1, Change);
  VB_ON(Dir1, KeyPress);
  VB_ON(Drive1, Change);
  VB_ON(fileMDB, Click);
  VB_ON(fileMDB, DblClick);
}
