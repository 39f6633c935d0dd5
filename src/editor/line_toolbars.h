#pragma once
// The buttons of the editor's two line toolbars, in order (index from 1).

#include <vector>

#include "browser/toolbar_tables.h"

namespace editor {

const std::vector<browser::ToolbarButtonSpec>& ingredientToolbarButtons();  // tlbarItem
const std::vector<browser::ToolbarButtonSpec>& nutrientToolbarButtons();    // tlbarItemNut

}  // namespace editor
