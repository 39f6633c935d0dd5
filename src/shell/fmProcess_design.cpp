#include "shell/fmProcess.h"

void fmProcess::design() {
  Move(0, 0, 5520, 2700);
  fraProcess.Move(120, 120, 5160, 1560);
  for (int i = 0; i < 3; ++i) {
    vb::OptionButton& o = optProcess.add(i);
    o.setContainer(fraProcess);
    o.Move(240, 300 + i * 390, 4800, 315);
  }
  optProcess(0).setValue(true);
  cmdOK.setCaption("&OK");
  cmdOK.Move(2880, 1860, 1100, 375);
  cmdOK.setDefault(true);
  cmdCancel.setCaption("&Cancel");
  cmdCancel.Move(4140, 1860, 1100, 375);
  cmdCancel.setCancel(true);
  setCloseBoxButton(&cmdCancel);

  VB_ON(cmdOK, Click);
  VB_ON(cmdCancel, Click);
}
