#pragma once
// The buttons of the recipe window's three toolbars, in order (index from
// 1): key ("" for a separator), tool tip (a text number, or literal text),
// two-state or not, and the icon file.

#include <string>
#include <vector>

namespace browser {

struct ToolbarButtonSpec {
  std::string key;        // "" = separator
  long toolTipText = 0;   // text number; 0 = use toolTipLiteral
  std::string toolTipLiteral;
  std::string toolTipSuffix;  // "..." for buttons that open a dialog
  bool twoState = false;
  std::string icon;  // file name in the icon folder, "" for none
};

const std::vector<ToolbarButtonSpec>& mainToolbarButtons();    // tlbarDetails, 32
const std::vector<ToolbarButtonSpec>& basketToolbarButtons();  // tlbBasket, 9
const std::vector<ToolbarButtonSpec>& shopToolbarButtons();    // tlbarShop, 11

// How the search window's being open sets a command: what the main
// toolbar's button (and its menu item of the main window, "" for none) is
// while the search window is open and after it closed.
enum class Enabling { Unchanged, Enabled, Disabled };
struct EnablingRule {
  std::string key;
  std::string menuItem;
  Enabling searchOpen;
  Enabling searchClosed;
};
const std::vector<EnablingRule>& enablingTable();

}  // namespace browser
