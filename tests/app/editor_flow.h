#pragma once
// The recipe editor as the user reaches it: the recipe window's Edit recipe
// tool button opens it, on tab `tab` (0: the tab it opens on); `edit` runs
// there, then Exit ends it when it is still open.

#include <gtest/gtest.h>

#include <functional>

#include "browser/fmRecipe2.h"
#include "editor/fmEditRecipe.h"
#include "user_input.h"

inline void inEditor(int tab, const std::function<void(fmEditRecipe&)>& edit) {
  bool ran = false;
  user::whenModal<fmEditRecipe>([&](fmEditRecipe& e) {
    ran = true;
    user::activate(e);
    if (tab > 0) user::clickTab(e.tabDetails, tab);
    edit(e);
    if (e.loaded()) user::click(e.cmdSaveExit);
  });
  user::clickToolbarButton(vb::form<fmRecipe2>().tlbarDetails, "ModifyItem");
  EXPECT_TRUE(ran);
}
