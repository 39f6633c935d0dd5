// The shopping-list panel.

#include "recipe_window_env.h"
#include "data/texts.h"

using browser_test::RecipeWindow;

class ShopPanel : public RecipeWindow {
 protected:
  void SetUp() override {
    RecipeWindow::SetUp();
    gblnShopPanel = true;
  }
  void addShop(long code, const std::string& name, double date) {
    insert("Shop", {{"Code", code}, {"Name", name}, {"Date", vb::Variant::date(date)}});
  }
  void addItem(long shop, const std::string& item) {
    insert("Shopping", {{"Code", shop}, {"Item", item}, {"Qty", 1.0}, {"Unit", ""}, {"Price", 0.0}, {"Total", 0.0}});
  }
};

TEST_F(ShopPanel, NewestListIsChosenWithItsStats) {
  addShop(11, "Old", 45000);
  addShop(12, "Weekend", 45100);
  for (const char* item : {"eggs", "milk", "flour"}) addItem(12, item);
  fmRecipe2& f = open();
  EXPECT_EQ(glngShopCode, 12);
  EXPECT_EQ(f.sscmbShopList.Text(), "Weekend");
  EXPECT_EQ(f.lbItemN.Caption(), "3");
  EXPECT_EQ(f.lbItem.Caption().rfind(" ingredients  [", 0), 0u);
  EXPECT_EQ(f.lbItem.Left(), f.lbItemN.Left() + f.lbItemN.Width() + 30);
}

TEST_F(ShopPanel, EmptyListReadsEmpty) {
  addShop(11, "Empty", 45000);
  fmRecipe2& f = open();
  EXPECT_EQ(f.lbItemN.Caption(), "");
  EXPECT_EQ(f.lbItem.Caption().rfind("(empty)  [", 0), 0u);
}

TEST_F(ShopPanel, WithoutListFourKeysAskForOne) {
  fmRecipe2& f = open();
  for (const char* key : {"ShowShop", "AddToShop", "PrintShop", "DeleteShop"}) {
    fakes.msgbox.expect(vb::vbInformation, fctGetText(1560));
    f.tlbarShop.clickButton(key);
  }
  f.tlbarShop.clickButton("ShopList");
  EXPECT_EQ(links.calls, (std::vector<std::string>{"shop lists"}));
}

TEST_F(ShopPanel, CreateChoosesTheNewListAndCancelChangesNothing) {
  addShop(11, "Old", 45000);
  fmRecipe2& f = open();
  f.tlbarShop.clickButton("CreateShop");  // cancelled
  EXPECT_EQ(glngShopCode, 11);
  links.nextName = "Party";
  f.tlbarShop.clickButton("CreateShop");
  EXPECT_EQ(links.calls, (std::vector<std::string>{"name 41", "name 41"}));
  EXPECT_EQ(glngShopCode, 12);
  EXPECT_EQ(f.sscmbShopList.Text(), "Party");
}

TEST_F(ShopPanel, DeletingTheLastListClearsTheChoice) {
  addShop(11, "Only", 45000);
  addItem(11, "eggs");
  fmRecipe2& f = open();
  fakes.msgbox.expect(vb::vbYesNo, vb::RTrim(fctGetText(1402)) + " \"Only\"").answer(vb::vbYes);
  f.tlbarShop.clickButton("DeleteShop");
  EXPECT_EQ(glngShopCode, 0);
  EXPECT_EQ(f.sscmbShopList.Text(), "");
  EXPECT_EQ(f.lbItemN.Caption(), "");
  EXPECT_EQ(f.lbItem.Caption(), "");
}

TEST_F(ShopPanel, AddToShopAddsTheRecipesLines) {
  addShop(11, "Weekend", 45000);
  addRecipe(21, "Pancakes", 4);
  addLine(21, "flour", 0.5, 1);
  addLine(21, "milk", 0.25, 2);
  fmRecipe2& f = open();
  fakes.msgbox.expect(std::nullopt, "2 " + fctGetText(2171)).containing();
  f.tlbarShop.clickButton("AddToShop");
  EXPECT_EQ(count("SELECT Count(*) FROM Shopping WHERE Code = 11"), 2);
  EXPECT_EQ(f.lbItemN.Caption(), "2");
  EXPECT_EQ(fakes.sound.played.size(), 1u);
}

TEST_F(ShopPanel, PrintNeedsItemsAndPreviewsTheList) {
  addShop(11, "Weekend", 45000);
  fmRecipe2& f = open();
  fakes.msgbox.expect(vb::vbInformation, fctGetText(2063));
  f.tlbarShop.clickButton("PrintShop");
  addItem(11, "eggs");
  f.tlbarShop.clickButton("PrintShop");
  EXPECT_EQ(gintPrintMode, 12);
  EXPECT_EQ(glngShopCode, 11);
}
