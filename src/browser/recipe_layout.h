#pragma once
// The recipe window's geometry as plain arithmetic on twips, so that the
// rules can be checked without a window. Every size is clamped at 0: a tiny
// window gives empty controls, never negative ones.

namespace browser {

struct Rect {
  double left = 0, top = 0, width = 0, height = 0;
};

// Design sizes the layout reads.
inline constexpr double ListTop = 500;
inline constexpr double BasketToolbarHeight = 390;
inline constexpr double FrameTop = 400;
inline constexpr double ShopPanelHeight = 735;
inline constexpr double IngredientsTop = 1400;
// The header: the title's first line, then the category and chef row and
// the yield row with its servings box.
inline constexpr double TitleTop = 300;
inline constexpr double TitleLineHeight = 420;
inline constexpr double CategoryRowTop = 800;
inline constexpr double YieldRowTop = 1080;
inline constexpr double ServingsBoxTop = 1040;
inline constexpr double TabRowHeight = 350;
// The shopping toolbar's buttons and separators besides the gap that holds
// the combo, with its margins.
inline constexpr double ShopToolbarButtonsWidth = 3600;

// Width of the left column (list, basket toolbar, basket): 27 % of the
// window, at most 3500.
double listColumnWidth(double windowWidth);

// The recipe frame right of the list column; shorter by the shopping panel
// when it is shown.
Rect recipeFrame(double windowWidth, double windowHeight, bool shopPanel);

// The shopping panel below the frame, its toolbar width, the combo width
// (at most 5000; it sits in the gap of the toolbar's separator) and where
// the item count label starts. `statsWidth`, the item count and date as
// shown, keeps its room at the right: the combo gives way to it.
struct ShopPanelLayout {
  Rect panel;
  double toolbarWidth = 0;
  double comboWidth = 0;
  double countLeft = 0;
};
ShopPanelLayout shopPanelLayout(const Rect& frame, double toolbarLeft, double statsWidth = 0);

// List and basket heights below the list's top: the basket shows its rows
// plus two and 255 of margin, but never more than a third of the column.
struct ListBasketLayout {
  double listHeight = 0;
  double basketToolbarTop = 0;
  double basketTop = 0;
  double basketHeight = 0;
};
ListBasketLayout arrangeListAndBasket(double windowHeight, double basketRowHeight, long basketCount);

// How far the rows below the title move down for a title this tall: the
// lines it wraps to beyond the first.
double titleOverflow(double titleHeight);

// The ingredient grid: the left half of the frame below the header, which
// the title's overflow makes taller.
Rect ingredientsRect(const Rect& frame, double titleOverflow = 0);

// The procedure view and the picture in the right half: the note takes all
// of the grid's height without a picture and 3/5 with one; the picture keeps
// its proportions inside the rest. A box or picture without size skips the
// fit (the picture gets no room).
struct PictureLayout {
  Rect note;  // before the tab row is taken off its top
  double noteVirtualWidth = 0;
  Rect picture;
};
PictureLayout sizePicture(const Rect& frame, const Rect& ingredients, bool hasPicture, double pictureWidth,
                          double pictureHeight);

// A picture of w x h stretched into a box of boxW x boxH, proportions kept.
// Returns {0, 0} when the box or the picture has no size.
struct Size {
  double width = 0, height = 0;
};
Size fitPicture(double boxWidth, double boxHeight, double pictureWidth, double pictureHeight);

// The ingredient grid's three visible columns from the grid's width.
struct IngredientColumns {
  double quantity = 0, unit = 0, name = 0;
};
IngredientColumns ingredientColumns(double gridWidth);

}  // namespace browser
