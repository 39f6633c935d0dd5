/*
 * Lays out the about box and connects its buttons and link to their handlers.
 */
#include "shell/fmAbout.h"

void fmAbout::design() {
  Move(0, 0, 6480, 5160);
  imgLogo.Move(240, 240, 720, 720);
  imgLogo.setStretch(true);
  lblTitle.Move(1200, 240, 5000, 360);
  lblTitle.setFont({"DejaVu Sans", 12, true});
  lblVersion.Move(1200, 630, 5000, 255);
  lbURL.Move(1200, 900, 5000, 255);
  lbURL.setForeColor(vb::RGB(0, 0, 192));
  lbURL.setFont({"DejaVu Sans", 8.25, false, false, true});
  Line1.add(0).setPoints(240, 1290, 6200, 1290);
  lbAddress.Move(240, 1380, 3600, 1560);
  lbCopyright.Move(240, 2960, 6000, 300);
  Line1.add(1).setPoints(240, 3300, 6200, 3300);
  lblDisclaimer.Move(240, 3390, 3840, 1560);
  lblDisclaimer.setWordWrap(true);
  cmdOK.Move(4200, 3900, 2040, 375);
  // Enter and Escape both press OK, and so does the close box through setCloseBoxButton below, so
  // each of them leaves through cmdOK_Click.
  cmdOK.setDefault(true);
  cmdOK.setCancel(true);
  cmdSysInfo.Move(4200, 4380, 2040, 375);
  setCloseBoxButton(&cmdOK);

  VB_ON(cmdOK, Click);
  VB_ON(cmdSysInfo, Click);
  VB_ON(lbURL, Click);
  VB_ON(lbURL, MouseMove);
}
