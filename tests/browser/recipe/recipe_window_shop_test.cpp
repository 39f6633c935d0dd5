// The shopping-list panel.

#include <QLabel>

#include <cstdlib>

#include "recipe_window_env.h"
#include "data/texts.h"
#include "platform/forms/render.h"

using browser_test::RecipeWindow;

// Switches the shopping panel on before a test opens the window. Tests normally store their lists
// first too, as opening the window is what chooses one.
class ShopPanel : public RecipeWindow {
 protected:
  void SetUp() override {
    RecipeWindow::SetUp();
    gblnShopPanel = true;
  }
  // The date is a day serial number, so a larger value is a later day: 45100 lies 100 days after
  // 45000.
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
  // A starts-with check: rfind from position 0 can only match at the beginning. The text after the
  // bracket is left unchecked.
  EXPECT_EQ(f.lbItem.Caption().rfind(" ingredients  [", 0), 0u);
  // The caption sits 30 to the right of the count, so it has to move when the count grows wider.
  EXPECT_EQ(f.lbItem.Left(), f.lbItemN.Left() + f.lbItemN.Width() + 30);
}

TEST_F(ShopPanel, EmptyListReadsEmpty) {
  addShop(11, "Empty", 45000);
  fmRecipe2& f = open();
  // A chosen list without items shows a blank count, not "0", and the word "(empty)" in the
  // caption.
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
  // The single entry also shows that none of the four refused keys went on to open another window.
  EXPECT_EQ(links.calls, (std::vector<std::string>{"shop lists"}));
}

TEST_F(ShopPanel, CreateChoosesTheNewListAndCancelChangesNothing) {
  addShop(11, "Old", 45000);
  fmRecipe2& f = open();
  // nextName is still empty, so the recorder hands back an empty name, which counts as cancelling.
  f.tlbarShop.clickButton("CreateShop");  // cancelled
  EXPECT_EQ(glngShopCode, 11);
  links.nextName = "Party";
  f.tlbarShop.clickButton("CreateShop");
  // Both clicks offer the same starting text, so the cancelled attempt left nothing behind.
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
  // Code 0 means that no list is chosen. The caption is then blank, unlike the "(empty)" of a list
  // that is chosen but has no items.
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
  // The box style is left open and only part of the text has to match: the number of lines added.
  fakes.msgbox.expect(std::nullopt, "2 " + fctGetText(2171)).containing();
  f.tlbarShop.clickButton("AddToShop");
  EXPECT_EQ(count("SELECT Count(*) FROM Shopping WHERE Code = 11"), 2);
  // The panel must show the new count without the window being opened again.
  EXPECT_EQ(f.lbItemN.Caption(), "2");
  EXPECT_EQ(fakes.sound.played.size(), 1u);
}

TEST_F(ShopPanel, PrintNeedsItemsAndPreviewsTheList) {
  addShop(11, "Weekend", 45000);
  fmRecipe2& f = open();
  fakes.msgbox.expect(vb::vbInformation, fctGetText(2063));
  f.tlbarShop.clickButton("PrintShop");
  // Stored behind the open window's back, so the second click succeeds only if the items are
  // looked up at that moment. No second message box is scripted.
  addItem(11, "eggs");
  f.tlbarShop.clickButton("PrintShop");
  EXPECT_EQ(gintPrintMode, 12);
  EXPECT_EQ(glngShopCode, 11);
}

// The label of `text` among the window's widgets.
QLabel* labelShowing(vb::Form& form, const std::string& text) {
  for (auto* label : static_cast<QWidget*>(form.nativeWindow())->findChildren<QLabel*>())
    if (label->isVisible() && label->text() == QString::fromStdString(text)) return label;
  return nullptr;
}

// At the window's usual size, after a merge has brought the list to 17
// items: the item count and date show whole, inside the panel.
TEST_F(ShopPanel, TheListStatsShowWhole) {
  addShop(11, "Weekend", 46368);  // 12/12/2026
  for (int i = 1; i <= 17; ++i) addItem(11, "item " + std::to_string(i));
  fmRecipe2& f = open();
  ASSERT_EQ(f.lbItemN.Caption(), "17");
  EXPECT_TRUE(vb::renderToPng(f, std::string(std::getenv("COOKVAULT_BUILD_DIR")) + "/screens/fmRecipe2-shop-stats.png"));
  QLabel* stats = labelShowing(f, f.lbItem.Caption());
  ASSERT_TRUE(stats);
  // The size hint is the width the text needs; a narrower label would cut it off.
  EXPECT_GE(stats->width(), stats->sizeHint().width());
  const QWidget* panel = stats->parentWidget();
  // Both values are in the panel's own coordinates, because a widget's geometry is relative to its
  // parent, so they compare directly.
  EXPECT_LE(stats->geometry().right(), panel->contentsRect().right());
}
