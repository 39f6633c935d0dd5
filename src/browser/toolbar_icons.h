#pragma once
// The toolbar pictures: files in the program folder's icons folder, loaded
// into a window's image list and put on a toolbar's buttons.

#include <string>
#include <vector>

#include "browser/toolbar_tables.h"

namespace vb {
class ImageList;
class Toolbar;
}  // namespace vb

namespace browser {

// The folder the icons are read from: the one set here, else the program
// folder's "icons" folder, else the build's copy.
std::string fctToolbarIconFolder();
void setToolbarIconFolder(const std::string& folder);

// Adds the buttons to the toolbar, with their icons from the image list
// (loaded on first use; a missing file leaves the button without picture).
void subAddToolbarButtons(vb::Toolbar& toolbar, vb::ImageList& images, const std::vector<ToolbarButtonSpec>& buttons);

// The tool tips of the buttons, by text number or literal.
void subSetToolbarTips(vb::Toolbar& toolbar, const std::vector<ToolbarButtonSpec>& buttons);

}  // namespace browser
