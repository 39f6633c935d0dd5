/*
 * Fills a toolbar from a table of button specs, loading each button's picture into the window's
 * image list as it is needed. The position in the spec vector ties the two passes together:
 * subAddToolbarButtons adds one button per spec, separators included, and subSetToolbarTips finds
 * the buttons again by that position. Both therefore need the same vector, and the buttons must be
 * added first.
 */
#include "browser/toolbar_icons.h"

#include <filesystem>

#include "data/globals.h"
#include "data/texts.h"
#include "platform/forms/forms.h"
#include "platform/vb/onerror.h"

namespace browser {

namespace {
std::string gIconFolder;

// The result counts from 1, and 0 means no picture. The search compares full paths, so buttons
// naming the same file share one image.
int imageIndex(vb::ImageList& images, const std::string& file) {
  if (file.empty()) return 0;
  for (int i = 1; i <= images.imageCount(); ++i)
    if (images.ListImages(i).sourcePath() == fctToolbarIconFolder() + file) return i;
  vb::Picture p;
  if (!vb::resumeNext([&] { p = vb::LoadPicture(fctToolbarIconFolder() + file); })) return 0;
  return images.addImage(p, file);
}
}  // namespace

std::string fctToolbarIconFolder() {
  if (!gIconFolder.empty()) return gIconFolder;
  const std::string installed = gstrProgramPath + "icons/";
  std::error_code ignored;
  if (std::filesystem::is_directory(installed, ignored)) return installed;
  // A program run from its build folder, whose program folder has none yet.
  return COOKVAULT_BUILT_ICONS "/";
}

void setToolbarIconFolder(const std::string& folder) {
  gIconFolder = folder;
  // The folder and the file name are joined directly, so the slash must be there. An empty folder
  // stays empty, which brings the default look-up back.
  if (!gIconFolder.empty() && gIconFolder.back() != '/') gIconFolder += '/';
}

void subAddToolbarButtons(vb::Toolbar& toolbar, vb::ImageList& images, const std::vector<ToolbarButtonSpec>& buttons) {
  toolbar.setImageList(&images);
  for (const auto& b : buttons) {
    if (b.key.empty()) {
      toolbar.addButton("", vb::tbrSeparator);
      continue;
    }
    toolbar.addButton(b.key, b.twoState ? vb::tbrCheck : vb::tbrDefault, imageIndex(images, b.icon),
                      b.toolTipLiteral);
  }
}

void subSetToolbarTips(vb::Toolbar& toolbar, const std::vector<ToolbarButtonSpec>& buttons) {
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const auto& b = buttons[i];
    if (b.key.empty() || b.toolTipText == 0) continue;
    // Buttons count from 1, so spec 0 is button 1.
    toolbar.Buttons(static_cast<int>(i) + 1).setToolTipText(fctGetText(b.toolTipText) + b.toolTipSuffix);
  }
}

}  // namespace browser
