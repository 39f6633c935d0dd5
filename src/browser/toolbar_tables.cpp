/*
 * Holds the fixed button lists of three toolbars and the table of command states around the search
 * window. Small builders turn one row into a ToolbarButtonSpec, leaving the fields they don't take
 * at their defaults. Each list is a local static, built on the first call and returned by const
 * reference, so callers share one copy. The keys in the enabling table repeat keys of the main
 * toolbar, so a key renamed in one must be renamed in the other.
 */
#include "browser/toolbar_tables.h"

namespace browser {

namespace {
// A default spec has an empty key, which is what marks a separator.
ToolbarButtonSpec separator() { return {}; }
// The suffix is put after the fetched text: DeleteItem shows text 1298 followed by "...".
ToolbarButtonSpec button(std::string key, long text, std::string icon, std::string suffix = {}) {
  ToolbarButtonSpec b;
  b.key = std::move(key);
  b.toolTipText = text;
  b.icon = std::move(icon);
  b.toolTipSuffix = std::move(suffix);
  return b;
}
// The text number stays 0, so subSetToolbarTips passes over this button and the literal it was
// created with remains.
ToolbarButtonSpec literal(std::string key, std::string toolTip, std::string icon) {
  ToolbarButtonSpec b;
  b.key = std::move(key);
  b.toolTipLiteral = std::move(toolTip);
  b.icon = std::move(icon);
  return b;
}
// Takes a finished spec, so it works on either builder's result: Shopping comes from button, Sound
// from literal.
ToolbarButtonSpec twoState(ToolbarButtonSpec b) {
  b.twoState = true;
  return b;
}
}  // namespace

const std::vector<ToolbarButtonSpec>& mainToolbarButtons() {
  // Separators take an index too: Search is button 2 and NewRecipe button 4. A row put in the
  // middle shifts the index of every button after it.
  static const std::vector<ToolbarButtonSpec> buttons = {
      separator(),
      button("Search", 1295, "search.png"),
      separator(),
      button("NewRecipe", 1296, "new-recipe.png"),
      button("ModifyItem", 1297, "modify.png"),
      button("DeleteItem", 1298, "delete.png", "..."),
      button("CopyRecipe", 1299, "copy.png"),
      separator(),
      button("InsertLine", 1300, "insert-line.png"),
      button("RemoveLine", 1389, "remove-line.png"),
      literal("LinkUsda", "Link current ingredient to USDA ingredient", "link.png"),
      separator(),
      button("PreviousRecipe", 1301, "previous.png"),
      button("NextRecipe", 1302, "next.png"),
      separator(),
      twoState(button("Shopping", 1540, "shopping.png")),
      separator(),
      button("SendEmail", 1303, "send-mail.png"),
      button("CheckEmail", 1304, "receive-mail.png"),
      separator(),
      button("Submit", 1305, "submit.png"),
      separator(),
      button("Options", 1390, "options.png"),
      twoState(literal("Sound", "Turn sound on/off", "sound.png")),
      separator(),
      button("Print", 1306, "print.png", "..."),
      button("Preview", 1271, "preview.png"),
      separator(),
      button("CookvaultSite", 1391, "web-site.png"),
      separator(),
      button("Help", 1307, "help.png"),
      separator(),
  };
  return buttons;
}

const std::vector<ToolbarButtonSpec>& basketToolbarButtons() {
  // The leading separator makes AddToBasket button 2, whereas the shop toolbar starts with a real
  // button, so AddToShop is button 1.
  static const std::vector<ToolbarButtonSpec> buttons = {
      separator(),
      button("AddToBasket", 1378, "basket-add.png"),
      button("RemoveFromBasket", 1379, "basket-remove.png"),
      separator(),
      button("AddAllToBasket", 1380, "basket-add-all.png"),
      separator(),
      button("EmptyBasket", 1381, "basket-empty.png"),
      separator(),
      button("BasketHelp", 2250, "help.png"),
  };
  return buttons;
}

const std::vector<ToolbarButtonSpec>& shopToolbarButtons() {
  static const std::vector<ToolbarButtonSpec> buttons = {
      button("AddToShop", 1530, "shop-add.png"),
      separator(),
      button("ShowShop", 1531, "shop-show.png"),
      separator(),
      button("PrintShop", 1532, "print.png"),
      separator(),
      button("CreateShop", 1533, "shop-new.png"),
      button("ShopList", 1534, "shop-lists.png"),
      button("DeleteShop", 1535, "delete.png"),
      separator(),
      button("HelpShop", 2064, "help.png"),
  };
  return buttons;
}

const std::vector<EnablingRule>& enablingTable() {
  using E = Enabling;
  // The two states are for the search window open, then closed. InsertLine, RemoveLine and
  // LinkUsda end up Disabled after it closes, unlike the other rows, which end up Enabled. Sound,
  // CookvaultSite and Help have no row, so this table sets no state for them.
  static const std::vector<EnablingRule> rules = {
      {"Search", "mnuSearch", E::Unchanged, E::Enabled},
      {"NewRecipe", "mnuAddRecipe", E::Disabled, E::Enabled},
      {"ModifyItem", "mnuModifyRecipe", E::Disabled, E::Enabled},
      {"DeleteItem", "mnuDelRecipe", E::Disabled, E::Enabled},
      {"CopyRecipe", "mnuCopyRecipe", E::Disabled, E::Enabled},
      {"InsertLine", "", E::Unchanged, E::Disabled},
      {"RemoveLine", "", E::Unchanged, E::Disabled},
      {"LinkUsda", "", E::Unchanged, E::Disabled},
      {"PreviousRecipe", "mnuPreviousRecipe", E::Unchanged, E::Enabled},
      {"NextRecipe", "mnuNextRecipe", E::Unchanged, E::Enabled},
      {"Shopping", "mnuShoppingList", E::Disabled, E::Enabled},
      {"SendEmail", "mnuSendEmail", E::Disabled, E::Enabled},
      {"CheckEmail", "mnuGetEmail", E::Disabled, E::Enabled},
      {"Submit", "mnuSubmitRecipe", E::Disabled, E::Enabled},
      {"Options", "mnuOptions", E::Disabled, E::Enabled},
      {"Print", "mnuPrint", E::Disabled, E::Enabled},
      {"Preview", "mnuPreview", E::Disabled, E::Enabled},
  };
  return rules;
}

}  // namespace browser
