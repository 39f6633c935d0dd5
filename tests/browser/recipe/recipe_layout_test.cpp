/*
 * Checks the arithmetic that places the parts of the recipe window, without opening one. The frame
 * is computed first from the window size; the ingredient grid, note, picture and shop panel are
 * then derived from that frame, so an error in it moves all of them. The list and basket column is
 * worked out separately from the window height. The expected numbers are written out, so a changed
 * margin shows up here.
 */
#include "browser/recipe_layout.h"

#include <gtest/gtest.h>

using namespace browser;

// The list takes 27 % of the width up to 3500. The frame starts 40 to its right and leaves 160 at
// the far edge: 10000 - 2740 - 160 = 7100. At width 100 that would be negative, so the frame's
// width becomes 0.
TEST(RecipeLayout, ListColumnAndFrameFollowTheWidth) {
  struct Case {
    double width, list, frameLeft, frameWidth;
  } cases[] = {{10000, 2700, 2740, 7100}, {20000, 3500, 3540, 16300}, {100, 27, 67, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    EXPECT_EQ(listColumnWidth(c.width), c.list);
    const Rect frame = recipeFrame(c.width, 8000, false);
    EXPECT_EQ(frame.left, c.frameLeft);
    EXPECT_EQ(frame.width, c.frameWidth);
    EXPECT_EQ(frame.top, 400);
  }
}

// The 735 taken from the frame are the panel's 705 and a gap of 30, so the panel ends where the
// frame would end without it.
TEST(RecipeLayout, ShopPanelTakesItsHeightBelowTheFrame) {
  const Rect without = recipeFrame(10000, 8000, false);
  const Rect with = recipeFrame(10000, 8000, true);
  EXPECT_EQ(without.height, 7100);
  EXPECT_EQ(with.height, 7100 - 735);
  const ShopPanelLayout shop = shopPanelLayout(with, 120);
  EXPECT_EQ(shop.panel.top, with.top + with.height + 30);
  EXPECT_EQ(shop.panel.height, 705);
  EXPECT_EQ(shop.panel.left, with.left);
  EXPECT_EQ(shop.panel.width, with.width);
  // A very wide window: the combo stops at 5000 and the toolbar with it.
  const ShopPanelLayout wide = shopPanelLayout(recipeFrame(40000, 8000, true), 120);
  EXPECT_EQ(wide.comboWidth, 5000);
  EXPECT_EQ(wide.toolbarWidth, 5000 + ShopToolbarButtonsWidth);
}

// The third argument is the room the statistics text needs. The combo gives up that width while
// the buttons keep theirs, so the difference between toolbar and combo stays the same.
TEST(RecipeLayout, TheShopListStatsKeepTheirRoom) {
  const Rect frame = recipeFrame(12000, 8000, true);
  const ShopPanelLayout plain = shopPanelLayout(frame, 120);
  const ShopPanelLayout roomy = shopPanelLayout(frame, 120, 3000);
  EXPECT_LT(roomy.comboWidth, plain.comboWidth);
  EXPECT_EQ(roomy.toolbarWidth - roomy.comboWidth, plain.toolbarWidth - plain.comboWidth);
  EXPECT_LE(roomy.countLeft + 3000 + 120, frame.width);
}

// Here the subtraction goes below zero: 1000 - 900 - 735 = -635 for the frame's height. Sizes must
// stop at 0, and the later steps must cope with a frame that has no height.
TEST(RecipeLayout, TinyWindowGivesNoNegativeSize) {
  const Rect frame = recipeFrame(300, 1000, true);
  EXPECT_EQ(frame.height, 0);
  EXPECT_GE(frame.width, 0);
  const ListBasketLayout l = arrangeListAndBasket(100, 255, 3);
  EXPECT_GE(l.listHeight, 0);
  EXPECT_GE(l.basketHeight, 0);
  const PictureLayout p = sizePicture(frame, ingredientsRect(frame), true, 400, 100);
  EXPECT_GE(p.picture.width, 0);
  EXPECT_GE(p.picture.height, 0);
}

TEST(RecipeLayout, BasketGrowsToAThirdOfTheColumn) {
  // H 8000: the column below the list's top holds 8000 - 500 - 500 - 390.
  const double column = 6610;
  // An empty basket still gets three row heights, 3 x 255 = 765, and the list takes the rest. The
  // basket's toolbar, 390 high, lies between the two.
  const ListBasketLayout empty = arrangeListAndBasket(8000, 255, 0);
  EXPECT_EQ(empty.basketHeight, 255 * 2 + 255);
  EXPECT_EQ(empty.listHeight, column - 765);
  EXPECT_EQ(empty.basketToolbarTop, 500 + empty.listHeight);
  EXPECT_EQ(empty.basketTop, empty.basketToolbarTop + 390);
  // A hundred rows would need far more than the column has, so the basket is held to a third and
  // scrolls.
  const ListBasketLayout full = arrangeListAndBasket(8000, 255, 100);
  EXPECT_EQ(full.listHeight, 4407);  // 2/3 of 6610, rounded
  EXPECT_EQ(full.basketHeight, 2203);
}

// The smaller of the two scale factors counts: 400 x 100 in a box of 4000 x 2000 could grow 10 or
// 20 times, and 10 gives 4000 x 1000.
TEST(RecipeLayout, PictureKeepsItsProportions) {
  EXPECT_EQ(fitPicture(4000, 2000, 400, 100).width, 4000);
  EXPECT_EQ(fitPicture(4000, 2000, 400, 100).height, 1000);
  EXPECT_EQ(fitPicture(4000, 2000, 100, 200).width, 1000);
  EXPECT_EQ(fitPicture(4000, 2000, 100, 200).height, 2000);
  // Small pictures are enlarged; nothing has a size without a box or picture.
  EXPECT_EQ(fitPicture(4000, 2000, 40, 20).width, 4000);
  EXPECT_EQ(fitPicture(0, 2000, 40, 20).width, 0);
  EXPECT_EQ(fitPicture(4000, 2000, 0, 0).height, 0);
}

// With a picture the note keeps three fifths of the grid's height less 10, and the picture follows
// 20 below it. The third argument, not the picture's size, says whether there is one.
TEST(RecipeLayout, NoteTakesTheWholeHeightWithoutAPicture) {
  const Rect frame = recipeFrame(12000, 9000, false);
  const Rect grid = ingredientsRect(frame);
  const PictureLayout none = sizePicture(frame, grid, false, 0, 0);
  EXPECT_EQ(none.note.height, grid.height - 10);
  EXPECT_EQ(none.note.left, grid.left + grid.width + 40);
  EXPECT_EQ(none.noteVirtualWidth, none.note.width - 310);
  EXPECT_EQ(none.picture.height, 0);
  const PictureLayout with = sizePicture(frame, grid, true, 300, 200);
  EXPECT_EQ(with.note.height, std::abs(grid.height * 3 / 5 - 10));
  EXPECT_EQ(with.picture.top, with.note.top + with.note.height + 20);
  EXPECT_GT(with.picture.height, 0);
}

TEST(RecipeLayout, IngredientColumnWidths) {
  struct Case {
    double inner, quantity, unit, name;
  } cases[] = {{1000, 400, 400, 200}, {2200, 400, 472, 1328}, {3000, 591, 591, 1818}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.inner);
    // The function takes the outer width and sets 250 aside, hence the addition. The three columns
    // fill the inner width exactly: 400 + 472 + 1328 = 2200.
    const IngredientColumns w = ingredientColumns(c.inner + 250);
    EXPECT_EQ(w.quantity, c.quantity);
    EXPECT_EQ(w.unit, c.unit);
    EXPECT_EQ(w.name, c.name);
  }
}
