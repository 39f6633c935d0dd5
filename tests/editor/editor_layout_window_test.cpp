// The editor's layout follows the window size.

#include "editor_env.h"

namespace editor_test {
namespace {

using LayoutTest = EditorTest;

TEST_F(LayoutTest, RegionsFollowTheWindowWidth) {
  addRecipe(11, "Pie");
  fmEditRecipe& e = openEditor(11);
  struct Case {
    // The panel is 200 narrower than the window. The tree, a gap of 200 and the list end 100
    // before the panel's right edge, which counts as 8000 at most: 5700 + 2200 + 100 = 8000 and
    // 4300 + 1600 + 100 = 6000.
    double width, panel, tree, listLeft, listWidth;
  } cases[] = {{9000, 8800, 5500, 5700, 2200}, {6200, 6000, 4100, 4300, 1600}};
  for (const Case& c : cases) {
    e.userResize(c.width, 7000);
    EXPECT_EQ(e.fraRecipe.Width(), c.panel);
    EXPECT_EQ(e.picPan(3).Width(), c.panel);
    EXPECT_EQ(e.tvKeywords.Width(), c.tree);
    EXPECT_EQ(e.lvKey.Left(), c.listLeft);
    EXPECT_EQ(e.lvKey.Width(), c.listWidth);
    EXPECT_EQ(e.cmdCategory.Left() + e.cmdCategory.Width() + 100, std::min(8000.0, c.panel));
    EXPECT_EQ(e.txRecipeName.Left() + e.txRecipeName.Width() + 100, std::min(8000.0, c.panel));
    EXPECT_EQ(e.cmdHelp.Left(), 400);
    EXPECT_EQ(e.cmdCancel.Left(), c.width - 1400);
    EXPECT_EQ(e.cmdSaveExit.Left(), c.width - 3800);
  }
}

TEST_F(LayoutTest, PictureFitsItsSquareAtMostTwiceItsSize) {
  addRecipe(11, "Pie");
  fmEditRecipe& e = openEditor(11);
  struct Case {
    // The square is 4000 wide here. 3000 by 2000 grows by 4/3 until its width fills it, 1600 by
    // 1200 stops at double size, and 2000 by 8000 is halved to fit its height.
    double natW, natH, shownW, shownH;
  } cases[] = {{3000, 2000, 4000, 2667}, {1600, 1200, 3200, 2400}, {2000, 8000, 1000, 4000}};
  for (const Case& c : cases) {
    e.imgViewSize.setWidth(c.natW);
    e.imgViewSize.setHeight(c.natH);
    // Passing through another size makes the next resize a real change in each case, so the layout
    // runs with the new natural sizes.
    e.userResize(7000, 7000);
    e.userResize(6200, 5875);  // a 6000 by 4500 panel
    EXPECT_EQ(e.imgDetails.Width(), c.shownW) << c.natW;
    EXPECT_EQ(e.imgDetails.Height(), c.shownH) << c.natW;
  }
}

TEST_F(LayoutTest, TinyWindowStillLaysOut) {
  addRecipe(11, "Pie");
  fmEditRecipe& e = openEditor(11);
  const double before = e.imgDetails.Width();
  e.userResize(300, 1875);  // no room for any picture
  EXPECT_GE(e.fraRecipe.Height(), 0);
  EXPECT_GE(e.lvKey.Height(), 0);
  EXPECT_EQ(e.imgDetails.Width(), before);
}

}  // namespace
}  // namespace editor_test
