/*
 * Lays out the picture chooser in columns for files, folders and preview, with the buttons at the
 * right, then connects the control events to their handlers.
 */
#include "editor/fmPicture.h"

void fmPicture::design() {
  Move(0, 0, 9480, 3600);
  // Closing the window goes through Cancel, so gblnPictureCancel is set then too.
  setCloseBoxButton(&cmdCancel);
  lbFilename.Move(120, 120, 2415, 195);
  txDbName.Move(120, 360, 2415, 315);
  fileMDB.Move(120, 720, 2415, 2235);
  lbDirectory.Move(2640, 120, 2415, 195);
  lbPath.Move(2640, 360, 2415, 375);
  Dir1.Move(2640, 720, 2415, 1890);
  Drive1.Move(2640, 2640, 2415, 315);
  fraPreview.Move(5160, 120, 2895, 2775);
  imgPreview.setContainer(fraPreview);
  imgPreview.setStretch(true);
  // Measured from the frame's corner, as the frame is the container.
  imgPreview.Move(120, 240, 2655, 2415);
  cmdOK.Move(8160, 1320, 1095, 375);
  cmdOK.setDefault(true);
  cmdCancel.Move(8160, 1800, 1095, 375);
  // Escape presses no button: Cancel would drop the typed file name.
  cmdHelp.Move(8160, 2280, 1095, 375);
  for (vb::Label* l : {&lbFilename, &lbDirectory, &lbPath}) l->setBackStyle(0);

  VB_ON(Dir1, Change);
  VB_ON(Drive1, Change);
  VB_ON(fileMDB, Click);
  VB_ON(fileMDB, DblClick);
  VB_ON(cmdOK, Click);
  VB_ON(cmdCancel, Click);
  VB_ON(cmdHelp, Click);
}
