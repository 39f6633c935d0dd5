// Placing the controls from the window's size (the arithmetic lives in
// recipe_layout.h).

#include <algorithm>
#include <cmath>

#include "browser/fmRecipe2.h"
#include "browser/recipe_layout.h"
#include "data/globals.h"

// The panel's toolbar and combo give way to the chosen list's count and
// date, which show whole.
void fmRecipe2::subArrangeShopPanel() {
  using namespace browser;
  if (!gblnShopPanel) return;
  const Rect frame = recipeFrame(Width(), Height(), true);
  const double stats = lbItemN.Width() + 30 + lbItem.Width();
  const ShopPanelLayout shop = shopPanelLayout(frame, tlbarShop.Left(), stats);
  fraShop.Move(shop.panel.left, shop.panel.top, shop.panel.width, shop.panel.height);
  tlbarShop.setWidth(shop.toolbarWidth);
  sscmbShopList.setWidth(shop.comboWidth);
  tlbarShop.Buttons(6).setWidth(shop.comboWidth + 300);
  lbItemN.setLeft(shop.countLeft);
  lbItem.setLeft(lbItemN.Width() + lbItemN.Left() + 30);
}

void fmRecipe2::Form_Resize() {
  using namespace browser;
  if (!vsvpNutrient.exists(0)) return;  // a size set while the controls are made
  fraShop.setVisible(gblnShopPanel);
  // A toolbar laid out while its window was hidden shows its buttons only
  // after a change of its size.
  tlbarDetails.setWidth(std::max(0.0, Width() - 15));
  tlbarDetails.setWidth(Width());
  ssList.Move(0, ListTop);
  tlbBasket.setLeft(0);
  tlbBasket.setHeight(BasketToolbarHeight);
  ssBasket.setLeft(0);
  subArrangeListAndBasket();

  const double list = listColumnWidth(Width());
  ssList.setWidth(list);
  tlbBasket.setWidth(list);
  ssBasket.setWidth(list);

  const Rect frame = recipeFrame(Width(), Height(), gblnShopPanel);
  fraRecipe2.Move(frame.left, frame.top, frame.width, frame.height);
  lbRecipeName.setWidth(std::max(0.0, frame.width - 240));

  subArrangeShopPanel();

  subSizePicture();
  subPlaceNoteUnderTabs();

  lbSource.setLeft(vsvpNote.Left());
  lbSourceValue.setLeft(lbSource.Width() + lbSource.Left() + 100);
  subSizeServingsBox();

  ssList_InitColumnProps();
  ssBasket_InitColumnProps();
  ssIngredients_InitColumnProps();
}

void fmRecipe2::subArrangeListAndBasket() {
  const browser::ListBasketLayout l = browser::arrangeListAndBasket(Height(), ssBasket.RowHeight(), glngBasketCount);
  ssList.setHeight(l.listHeight);
  ssBasket.setHeight(l.basketHeight);
  tlbBasket.setTop(l.basketToolbarTop);
  ssBasket.setTop(l.basketTop);
}

// The rows below the title move down by the lines a long name wraps to;
// the ingredient grid starts below them.
void fmRecipe2::subPlaceHeader() {
  using namespace browser;
  const double shift = titleOverflow(lbRecipeName.Height());
  for (vb::Control* c : std::initializer_list<vb::Control*>{&lblCategory, &lblCatValue, &lbSource, &lbSourceValue})
    c->setTop(CategoryRowTop + shift);
  for (vb::Control* c : std::initializer_list<vb::Control*>{&lblServe, &lbPortionV, &lbPortionU}) c->setTop(YieldRowTop + shift);
  txPortionV.setTop(ServingsBoxTop + shift);
  const Rect grid = ingredientsRect({fraRecipe2.Left(), fraRecipe2.Top(), fraRecipe2.Width(), fraRecipe2.Height()}, shift);
  ssIngredients.Move(grid.left, grid.top, grid.width, grid.height);
}

// The note and picture share the right half beside the grid, so the header
// is placed first.
void fmRecipe2::subSizePicture() {
  subPlaceHeader();
  const browser::Rect frame{fraRecipe2.Left(), fraRecipe2.Top(), fraRecipe2.Width(), fraRecipe2.Height()};
  const browser::Rect grid{ssIngredients.Left(), ssIngredients.Top(), ssIngredients.Width(), ssIngredients.Height()};
  const browser::PictureLayout p =
      browser::sizePicture(frame, grid, imgView.Tag() != "No", imgViewSize.Picture().Width(),
                           imgViewSize.Picture().Height());
  vsvpNote.Move(p.note.left, p.note.top, p.note.width, p.note.height);
  vsvpNote.setVirtualWidth(p.noteVirtualWidth);
  imgView.Move(p.picture.left, p.picture.top, p.picture.width, p.picture.height);
  std::string note = gstrNoteText;
  subDisplayNote(note);
}

// The tab strip takes the note view's place and the view moves below the
// tab row, its lower edge unchanged.
void fmRecipe2::subPlaceNoteUnderTabs() {
  tabProcNutr.Move(vsvpNote.Left(), vsvpNote.Top(), vsvpNote.Width(), browser::TabRowHeight + 10);
  vsvpNote.setTop(vsvpNote.Top() + browser::TabRowHeight);
  vsvpNote.setHeight(std::fabs(vsvpNote.Height() - browser::TabRowHeight));
  // The nutrient panel takes the note's place under the other tab.
  if (!vsvpNutrient.exists(0)) return;
  vb::ViewPort& nutrients = vsvpNutrient(0);
  nutrients.Move(vsvpNote.Left(), vsvpNote.Top());
  nutrients.setHeight(std::fabs(fraRecipe2.Height() - nutrients.Top() - 50));
  nutrients.setWidth(fraPicNutrient(0).Width() + 250);
  nutrients.setVirtualWidth(fraPicNutrient(0).Width());
  nutrients.setVirtualHeight(fraPicNutrient(0).Height());
}
