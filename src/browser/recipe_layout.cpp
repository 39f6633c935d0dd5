/*
 * Computes the recipe window's control positions from the window size, with no state between
 * calls. The list column's width fixes the recipe frame, and the frame in turn places the shopping
 * panel and the ingredient grid. The note and picture are then placed from the frame and that
 * grid, so a change to an earlier rectangle moves those derived from it.
 */
#include "browser/recipe_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/vb/convert.h"

namespace browser {

namespace {

double rounded(double x) { return vb::roundHalfEven(x); }
double atLeastZero(double x) { return std::max(0.0, x); }

}  // namespace

double listColumnWidth(double windowWidth) {
  // A window 10000 wide gives 2700; the cap of 3500 takes over at a width of about 12963.
  return std::min(rounded(rounded(windowWidth) * 0.27), 3500.0);
}

Rect recipeFrame(double windowWidth, double windowHeight, bool shopPanel) {
  const double list = listColumnWidth(windowWidth);
  const double shop = shopPanel ? ShopPanelHeight : 0;
  Rect r;
  r.left = list + 40;
  r.top = FrameTop;
  r.width = atLeastZero(rounded(windowWidth) - list - 200);
  r.height = atLeastZero(std::fabs(windowHeight - FrameTop - 500) - shop);
  return r;
}

ShopPanelLayout shopPanelLayout(const Rect& frame, double toolbarLeft, double statsWidth) {
  ShopPanelLayout s;
  s.panel.top = frame.height + frame.top + 30;
  s.panel.height = ShopPanelHeight - 30;
  s.panel.left = frame.left;
  s.panel.width = frame.width;
  s.toolbarWidth = s.panel.width * 0.7;
  // The combo gets what the buttons leave: a panel 10000 wide has a toolbar of 7000 and a combo of
  // 3400. At 14000 the combo would be 6200, so both it and the toolbar lose 1200.
  double combo = rounded(std::fabs(s.toolbarWidth - ShopToolbarButtonsWidth));
  if (combo > 5000) {
    s.toolbarWidth -= combo - 5000;
    combo = 5000;
  }
  // 50 before the count, 120 after the text to the panel's border.
  const double room = s.panel.width - toolbarLeft - 50 - statsWidth - 120;
  if (s.toolbarWidth > room) {
    // Toolbar and combo shrink by the same amount, so the buttons keep their width; the cut ends
    // when the combo reaches 0. With a room of 6330, a toolbar of 7000 and a combo of 3400 become
    // 6330 and 2730.
    const double cut = std::min(s.toolbarWidth - room, combo);
    s.toolbarWidth -= cut;
    combo -= cut;
  }
  s.comboWidth = combo;
  s.countLeft = s.toolbarWidth + toolbarLeft + 50;
  return s;
}

ListBasketLayout arrangeListAndBasket(double windowHeight, double basketRowHeight, long basketCount) {
  const double all = rounded(std::fabs(windowHeight - ListTop - 500 - BasketToolbarHeight));
  double basket = rounded(basketRowHeight * static_cast<double>(basketCount + 2) + 255);
  double list = all - basket;
  // The list keeps at least two thirds. With 6000 to share and rows of 255, 3 recipes need 1530
  // and leave the list 4470; 10 would need 3315, so the split becomes 4000 and 2000.
  if (2 * all / 3 > list) {
    list = rounded(2 * all / 3);
    basket = rounded(all / 3);
  }
  ListBasketLayout l;
  l.listHeight = atLeastZero(list);
  l.basketHeight = atLeastZero(basket);
  l.basketToolbarTop = l.listHeight + ListTop;
  l.basketTop = l.basketToolbarTop + BasketToolbarHeight;
  return l;
}

double titleOverflow(double titleHeight) { return atLeastZero(titleHeight - TitleLineHeight); }

Rect ingredientsRect(const Rect& frame, double titleOverflow) {
  Rect r;
  r.top = IngredientsTop + titleOverflow;
  r.height = std::fabs(frame.height - r.top - 110);
  r.left = 40;
  r.width = std::fabs(rounded(rounded(frame.width) * 0.5) - 60);
  return r;
}

Size fitPicture(double boxWidth, double boxHeight, double pictureWidth, double pictureHeight) {
  if (boxWidth <= 0 || boxHeight <= 0 || pictureWidth <= 0 || pictureHeight <= 0) return {};
  const double byHeight = pictureHeight / boxHeight;
  const double byWidth = pictureWidth / boxWidth;
  // The larger ratio is the side that limits the picture. A 6000 x 3000 picture in a 3000 x 2000
  // box has ratios 2 and 1.5, so it fills the width and becomes 3000 x 1500.
  if (byHeight <= byWidth) return {boxWidth, rounded(pictureHeight / byWidth)};
  return {rounded(pictureWidth / byHeight), boxHeight};
}

PictureLayout sizePicture(const Rect& frame, const Rect& ingredients, bool hasPicture, double pictureWidth,
                          double pictureHeight) {
  const double noteShare = hasPicture ? 3 : 5;
  const double pictureShare = hasPicture ? 2 : 0;
  PictureLayout p;
  const double half = std::fabs(rounded(frame.width * 0.5) - 60);
  p.note.top = ingredients.top;
  p.note.left = ingredients.width + ingredients.left + 40;
  p.note.width = half;
  p.note.height = std::fabs(ingredients.height * noteShare / 5 - 10);
  p.noteVirtualWidth = std::fabs(p.note.width - 310);
  p.picture.top = p.note.height + p.note.top + 20;
  p.picture.left = p.note.left;
  // The picture keeps its left and top but stays 0 wide and high.
  if (!hasPicture) return p;  // no room for a picture
  const double box = rounded(std::fabs(ingredients.height * pictureShare / 5 - 10));
  const Size fit = fitPicture(half, box, pictureWidth, pictureHeight);
  p.picture.width = fit.width;
  p.picture.height = fit.height;
  return p;
}

IngredientColumns ingredientColumns(double gridWidth) {
  const double w = rounded(std::fabs(gridWidth - 250));
  // The share falls as the grid widens: a grid of 4250 gives w = 4000 and v = 701, which leaves
  // 2598 for the name.
  const double v = rounded(w * (0.2622 - 0.000021739 * w));
  IngredientColumns c;
  c.quantity = v < 500 ? 400 : v;
  c.unit = v < 400 ? 400 : v;
  c.name = std::fabs(w - c.quantity - c.unit);
  return c;
}

}  // namespace browser
