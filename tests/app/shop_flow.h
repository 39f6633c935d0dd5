#pragma once
// The shopping list editor as the user reaches it: a single list, "Market",
// holding `items` (each the SQL values of Item, Qty, Unit, Price, Total),
// opened from the recipe window's toolbar. For flows that link the browser
// and the lists.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "browser/fmRecipe2.h"
#include "data/globals.h"
#include "lists/fmShop.h"
#include "platform/jet/dao.h"
#include "shell/fmMain.h"
#include "user_input.h"

// The one shopping list is "Market" (of that code), empty, chosen in the
// recipe window's shopping panel.
inline fmRecipe2& chooseEmptyList(long code) {
  gdbRecipes.Execute("DELETE FROM Shopping");
  gdbRecipes.Execute("DELETE FROM Shop");
  gdbRecipes.Execute("INSERT INTO Shop (Code, Name, [Date]) VALUES (" + std::to_string(code) + ", 'Market', '2026-05-01')");
  fmRecipe2& recipes = vb::form<fmRecipe2>();
  if (!gblnShopPanel) vb::form<fmMain>().mnuShoppingList.click();
  recipes.dataShopList.Refresh();
  recipes.sscmbShopList.chooseRow(0);
  return recipes;
}

// `act` runs in the editor as it opens; OK ends it when it is still open.
inline void openShoppingList(const std::vector<std::string>& items, const std::function<void(fmShop&)>& act) {
  fmRecipe2& recipes = chooseEmptyList(1);
  for (const std::string& item : items)
    gdbRecipes.Execute("INSERT INTO Shopping (Code, Item, Qty, Unit, Price, Total) VALUES (1, " + item + ")");
  recipes.dataShopList.Refresh();
  recipes.sscmbShopList.chooseRow(0);
  bool ran = false;
  user::whenModal<fmShop>([&](fmShop& f) {
    ran = true;
    user::activate(f);
    act(f);
    if (f.loaded()) user::click(f.cmdOK);
  });
  user::clickToolbarButton(recipes.tlbarShop, "ShowShop");
  EXPECT_TRUE(ran);
}

// `edit` runs in edit mode (Modify); then Done, when still editing, writes
// the row, and OK ends the editor.
inline void inShoppingList(const std::vector<std::string>& items, const std::function<void(fmShop&)>& edit) {
  openShoppingList(items, [&](fmShop& f) {
    user::click(f.cmdModify);
    edit(f);
    if (f.editMode()) user::click(f.cmdModify);  // leaving edit mode writes the row
  });
}
