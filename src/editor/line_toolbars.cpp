/*
 * Builds the button tables of the two line toolbars, each one on its first call, and hands out the
 * same vector by reference afterwards.
 */
#include "editor/line_toolbars.h"

namespace editor {

namespace {
browser::ToolbarButtonSpec button(const char* key, long text, const char* icon) {
  return {key, text, "", "", false, icon};
}
}  // namespace

const std::vector<browser::ToolbarButtonSpec>& ingredientToolbarButtons() {
  // The empty entry takes an index too: Help is button 4 here and button 5 in the nutrient
  // toolbar.
  static const std::vector<browser::ToolbarButtonSpec> buttons = {
      button("InsertLine", 1300, "insert-line.png"),
      button("RemoveLine", 1389, "remove-line.png"),
      {},
      button("Help", 1307, "help.png"),
  };
  return buttons;
}

const std::vector<browser::ToolbarButtonSpec>& nutrientToolbarButtons() {
  // LinkUsda bypasses button() because it carries literal text, with 0 as its text number.
  static const std::vector<browser::ToolbarButtonSpec> buttons = {
      button("InsertLine", 1300, "insert-line.png"),
      button("RemoveLine", 1389, "remove-line.png"),
      {"LinkUsda", 0, "Link current ingredient to USDA ingredient", "", false, "link.png"},
      {},
      button("Help", 1307, "help.png"),
  };
  return buttons;
}

}  // namespace editor
