#include "shell/fmProcess.h"

#include <algorithm>

namespace {
constexpr double FormWidth = 5520, FrameWidth = 5160, OptionWidth = 4800, OkLeft = 2880, CancelLeft = 4140;
}  // namespace

void fmProcess::design() {
  Move(0, 0, FormWidth, 2700);
  fraProcess.Move(120, 120, FrameWidth, 1560);
  for (int i = 0; i < 3; ++i) {
    vb::OptionButton& o = optProcess.add(i);
    o.setContainer(fraProcess);
    o.Move(240, 300 + i * 390, OptionWidth, 315);
  }
  optProcess(0).setValue(true);
  cmdOK.setCaption("&OK");
  cmdOK.Move(OkLeft, 1860, 1100, 375);
  cmdOK.setDefault(true);
  cmdCancel.setCaption("&Cancel");
  cmdCancel.Move(CancelLeft, 1860, 1100, 375);
  cmdCancel.setCancel(true);
  setCloseBoxButton(&cmdCancel);

  VB_ON(cmdOK, Click);
  VB_ON(cmdCancel, Click);
}

// A caption wider than the options (a long recipe name) widens the options,
// the frame and the window; the buttons keep to the right edge.
void fmProcess::subFitCaptions() {
  double needed = OptionWidth;
  for (int i = 0; i < 3; ++i) needed = std::max(needed, optProcess(i).CaptionWidth());
  const double extra = needed - OptionWidth;
  for (int i = 0; i < 3; ++i) optProcess(i).setWidth(OptionWidth + extra);
  fraProcess.setWidth(FrameWidth + extra);
  setWidth(FormWidth + extra);
  cmdOK.setLeft(OkLeft + extra);
  cmdCancel.setLeft(CancelLeft + extra);
}
