/*
 * Lays out the splash in twips: picture on top, status text below it, then a bar drawn as a filled
 * shape inside an outlined one, with a label at either end.
 */
#include "platform/vb/onerror.h"
#include "shell/fmSplash.h"
#include "shell/resources.h"

void fmSplash::design() {
  setBackColor(vb::vbWhite);
  Move(0, 0, 6000, 4200);
  const std::string folder = fctResourceFolder();
  // A picture that fails to load is passed over, so the window still comes up without it.
  vb::resumeNext([&] { setIcon(vb::LoadPicture(folder + ProgramIconFile)); });

  imgSplash.Move(0, 0, 6000, 3000);
  imgSplash.setStretch(true);
  vb::resumeNext([&] { imgSplash.setPicture(vb::LoadPicture(folder + SplashPictureFile)); });

  lbStatus.Move(300, 3090, 5400, 255);
  lbStatus.setBackStyle(0);

  shpBarFrame.Move(900, 3480, 4205, 270);
  shpBarFrame.setShape(0);
  shpBarFrame.setFillStyle(1);
  shpBarFrame.setBorderColor(vb::RGB(128, 128, 128));

  // Starts one 15-twip step inside the frame on each side. At the full width of 4175 it ends at
  // 915 + 4175 = 5090, 15 short of the frame's right edge at 900 + 4205 = 5105.
  rctStatusBar.Move(915, 3495, 15, 240);
  rctStatusBar.setShape(0);
  rctStatusBar.setFillStyle(0);
  rctStatusBar.setFillColor(vb::RGB(196, 92, 38));
  rctStatusBar.setBorderColor(vb::RGB(196, 92, 38));

  vb::Label& start = Label2.add(0);
  start.setCaption("0%");
  start.Move(300, 3495, 555, 255);
  start.setBackStyle(0);
  vb::Label& end = Label2.add(1);
  end.setCaption("100%");
  end.Move(5160, 3495, 600, 255);
  end.setBackStyle(0);
}
