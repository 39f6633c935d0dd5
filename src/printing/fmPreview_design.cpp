#include <utility>

#include "printing/fmPreview.h"

#ifndef COOKVAULT_PRINT_ICONS
#define COOKVAULT_PRINT_ICONS ""
#endif

namespace {

// Toolbar buttons by position: key ("" = separator) and icon file.
const std::pair<const char*, const char*> Buttons[] = {
    {"", ""},         {"Print", "print.png"},     {"", ""},
    {"First", "first.png"}, {"Previous", "previous.png"}, {"Next", "next.png"}, {"Last", "last.png"},
    {"", ""},         {"ZoomOut", "zoom-out.png"}, {"ZoomIn", "zoom-in.png"}, {"", ""},
    {"Close", "close.png"}, {"", ""},          {"Help", "help.png"}};

int loadIcon(vb::ImageList& images, const std::string& file) {
  try {
    return images.addImage(vb::LoadPicture(std::string(COOKVAULT_PRINT_ICONS) + "/" + file));
  } catch (const std::exception&) {
    return 0;  // a missing picture leaves the button without one
  }
}

}  // namespace

void fmPreview::design() {
  Move(0, 0, 10800, 8100);
  tlBarList.setAlign(1);
  tlBarList.setImageList(&imlPreview);
  tlBarList.setTabStop(true);  // the window has no menu: Tab reaches Print and the pages
  for (const auto& [key, icon] : Buttons) {
    if (*key == '\0')
      tlBarList.addButton("", vb::tbrSeparator);
    else
      tlBarList.addButton(key, vb::tbrDefault, loadIcon(imlPreview, icon));
  }
  for (int i = 0; i < 4; ++i) sbPreview.addPanel("", i == 3 ? 0 : 2400);
  vsPrinter1.Move(0, 400, 10600, 7050);
  Picture1.setVisible(false);
  setKeyPreview(true);  // Escape closes, whichever control has the focus
  Picture1.setAutoSize(true);

  VB_ON(tlBarList, ButtonClick);
  VB_ON(vsPrinter1, HeaderSetup);
  VB_ON(vsPrinter1, PageSetup);
  VB_ON(vsPrinter1, FooterSetup);
  VB_ON(vsPrinter1, ViewZoomed);
  VB_ON(vsPrinter1, ZoomNotify);
}
