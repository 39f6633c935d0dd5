// The recipe window's controls: geometry in twips, design properties and
// handler bindings. Form_Resize places the controls that follow the size.

#include "browser/fmRecipe2.h"
#include "browser/recipe_layout.h"
#include "browser/toolbar_icons.h"
#include "browser/toolbar_tables.h"

fmRecipe2::fmRecipe2() = default;
fmRecipe2::~fmRecipe2() = default;

// The toolbars come first because designToolbars sets up the image list that the basket and
// shopping toolbars use as well. The handlers are bound last, so none of them is attached while
// the properties are being set.
void fmRecipe2::design() {
  setMDIChild(true);
  // The form gets keys before the focused control does, so Form_KeyUp sees them wherever the focus
  // is.
  setKeyPreview(true);
  setCaption("Cookvault");
  setTag("0");  // element of the nutrient label arrays
  Move(0, 0, 12000, 8400);
  designToolbars();
  designLeftColumn();
  designRecipeFrame();
  designNutrientPanel();
  designShopPanel();
  bindHandlers();
}

void fmRecipe2::designToolbars() {
  // 240 twips are 16 pixels at 96 dpi. The size is set before the first buttons are added.
  imlToolbarIcons.setImageSize(240, 240);
  tlbarDetails.Move(0, 0, 12000, 390);
  browser::subAddToolbarButtons(tlbarDetails, imlToolbarIcons, browser::mainToolbarButtons());
  TextToolBar1.setVisible(false);
  TextToolBar1.Move(0, 0, 100, 100);
  // An interval of 0 keeps the timer from firing until another one is set.
  Timer9.setInterval(0);
}

void fmRecipe2::designLeftColumn() {
  dataList.setVisible(false);
  dataList.setReadOnly(true);
  dataBasket.setVisible(false);
  dataBasket.setReadOnly(true);
  for (vb::DataGrid* g : {&ssList, &ssBasket}) {
    g->setAllowUpdate(false);
    g->setRecordSelectors(false);
    g->setRowHeight(255);
  }
  ssList.setDataSource(dataList);
  ssList.setToolTipText("Click to see recipe. Double-click to add to Basket.");
  ssList.Move(0, browser::ListTop, 3000, 4000);
  browser::subAddToolbarButtons(tlbBasket, imlToolbarIcons, browser::basketToolbarButtons());
  tlbBasket.Move(0, 4500, 3000, browser::BasketToolbarHeight);
  tlbBasket.setTabStop(true);  // no menu puts a recipe into the basket: Tab reaches it
  ssBasket.setDataSource(dataBasket);
  ssBasket.setToolTipText("Click to see recipe. Double-click to remove from Basket.");
  ssBasket.Move(0, 4900, 3000, 1500);
}

void fmRecipe2::designRecipeFrame() {
  // The left column is 3000 twips wide, so the frame starts 40 twips to its right.
  fraRecipe2.Move(3040, browser::FrameTop, 8000, 6500);
  vb::Font title;
  title.Size = 12;
  title.Bold = true;
  vb::Font bold;
  bold.Bold = true;

  // The controls have different types, and the casts give the list one element type. Once in the
  // frame, their positions count from its corner: a Left of 120 here is 3040 + 120 = 3160 in the
  // window.
  for (vb::Control* c : {static_cast<vb::Control*>(&lbRecipeName), static_cast<vb::Control*>(&lblCategory),
                         static_cast<vb::Control*>(&lblCatValue), static_cast<vb::Control*>(&lblServe),
                         static_cast<vb::Control*>(&lbPortionV), static_cast<vb::Control*>(&txPortionV),
                         static_cast<vb::Control*>(&lbPortionU), static_cast<vb::Control*>(&lbSource),
                         static_cast<vb::Control*>(&lbSourceValue), static_cast<vb::Control*>(&ssIngredients),
                         static_cast<vb::Control*>(&tabProcNutr), static_cast<vb::Control*>(&vsvpNote),
                         static_cast<vb::Control*>(&imgView), static_cast<vb::Control*>(&imgViewSize)})
    c->setContainer(fraRecipe2);

  using browser::CategoryRowTop;
  using browser::YieldRowTop;
  lbRecipeName.Move(120, browser::TitleTop, 7700, browser::TitleLineHeight);
  lbRecipeName.setFont(title);
  lbRecipeName.setBackStyle(0);
  // A long name wraps; its height follows, and the rows below make room.
  lbRecipeName.setWordWrap(true);
  lbRecipeName.setAutoSize(true);
  lblCategory.Move(120, CategoryRowTop, 1000, 255);
  lblCategory.setFont(bold);
  lblCategory.setBackStyle(0);
  lblCatValue.Move(1200, CategoryRowTop, 2600, 255);
  lblCatValue.setBackStyle(0);
  lblServe.Move(120, YieldRowTop, 1000, 255);
  lblServe.setFont(bold);
  lblServe.setBackStyle(0);
  // Measures the servings text; the box stands in its place.
  lbPortionV.Move(1200, YieldRowTop, 300, 255);
  lbPortionV.setAutoSize(true);
  lbPortionV.setVisible(false);
  // These places agree with subSizeServingsBox: a label 300 wide gives a box of 300 + 200 = 500,
  // and the unit label then starts at 1200 + 500 + 100 = 1800.
  txPortionV.Move(1200, browser::ServingsBoxTop, 500, 300);
  lbPortionU.Move(1800, YieldRowTop, 2000, 255);
  lbPortionU.setBackStyle(0);
  lbSource.Move(4100, CategoryRowTop, 600, 255);
  lbSource.setAutoSize(true);
  lbSource.setFont(bold);
  lbSource.setBackStyle(0);
  lbSourceValue.Move(4800, CategoryRowTop, 3000, 255);
  lbSourceValue.setBackStyle(0);

  dataDetails.setVisible(false);
  dataDetails.setReadOnly(true);
  ssIngredients.setDataSource(dataDetails);
  ssIngredients.setAllowUpdate(false);
  ssIngredients.setRecordSelectors(false);
  ssIngredients.Move(40, browser::IngredientsTop, 3900, 4900);
  dataDrop.setVisible(false);
  ssDrop.setRowSource(dataDrop);
  // Code is the value behind an entry, Name the text the user sees.
  ssDrop.setDataFieldList("Code");
  ssDrop.setDataFieldToDisplay("Name");
  ssDrop.setVisible(false);

  tabProcNutr.addTab("Procedure", "Procedure");
  tabProcNutr.addTab("Nutrition Facts", "Nutrient");
  // The strip is 10 twips taller than the tab row while the note starts right below that row, so
  // the two overlap by 10 and leave no gap.
  tabProcNutr.Move(4000, browser::IngredientsTop, 3900, browser::TabRowHeight + 10);
  vsvpNote.Move(4000, browser::IngredientsTop + browser::TabRowHeight, 3900, 2900);
  vsvpNote.setBackColor(vb::vbWindowBackground);
  // Element 0 of both arrays is the pattern for the steps: subDisplayNote loads further elements
  // from it as a note needs them. It stays hidden until a note has steps, and mintHighestStep
  // starts at 0 to match it.
  vb::Label& bullet = lbBullets.add(0);
  bullet.setContainer(vsvpNote);
  bullet.Move(0, 0, 300, 255);
  bullet.setFont(bold);
  // Alignment 1 is right-justified, so the step numbers end at 300, 100 twips before the text at
  // 400.
  bullet.setAlignment(1);
  bullet.setBackStyle(0);
  bullet.setVisible(false);
  vb::Label& line = lbNoteLines.add(0);
  line.setContainer(vsvpNote);
  line.Move(400, 0, 3000, 255);
  line.setWordWrap(true);
  line.setAutoSize(true);
  line.setBackStyle(0);
  line.setVisible(false);
  imgView.Move(4000, 4700, 3900, 1600);
  // Stretch fits the picture to the control, which loses its own size. The hidden imgViewSize gets
  // the same picture and autosizes to it, so that size can still be read there.
  imgView.setStretch(true);
  imgView.setTag("No");
  imgViewSize.setAutoSize(true);
  imgViewSize.setVisible(false);
  imgViewSize.setFocusable(false);
}

void fmRecipe2::designShopPanel() {
  fraShop.setVisible(false);
  fraShop.Move(3040, 7000, 8000, browser::ShopPanelHeight - 30);
  tlbarShop.setContainer(fraShop);
  browser::subAddToolbarButtons(tlbarShop, imlToolbarIcons, browser::shopToolbarButtons());
  tlbarShop.Move(120, 240, 5000, 390);
  tlbarShop.setTabStop(true);  // the panel's commands have no menu: Tab reaches them
  dataShopList.setVisible(false);
  dataShopList.setReadOnly(true);
  sscmbShopList.setContainer(fraShop);
  sscmbShopList.setRowSource(dataShopList);
  sscmbShopList.setDataFieldList("Code");
  sscmbShopList.setDataFieldToDisplay("Name");
  // Sits in the gap of the separator after PrintShop.
  sscmbShopList.Move(1750, 270, 2000, 315);
  lbItemN.setContainer(fraShop);
  // The toolbar ends at 120 + 5000 = 5120, so the two item labels start just to the right of it.
  lbItemN.Move(5200, 300, 200, 255);
  lbItemN.setAutoSize(true);
  lbItemN.setBackStyle(0);
  vb::Font bold;
  bold.Bold = true;
  lbItemN.setFont(bold);
  lbItem.setContainer(fraShop);
  lbItem.Move(5450, 300, 3000, 255);
  lbItem.setAutoSize(true);
  lbItem.setBackStyle(0);
}

// Each line ties a control's event to the method named after both, as ssList and Click give
// ssList_Click. A new handler needs its line here as well as its declaration, or the event does
// not reach it.
void fmRecipe2::bindHandlers() {
  VB_ON(tlbarDetails, ButtonClick);
  VB_ON(tlbBasket, ButtonClick);
  VB_ON(tlbarShop, ButtonClick);
  VB_ON(ssList, Click);
  VB_ON(ssList, DblClick);
  VB_ON(ssList, KeyDown);
  VB_ON(ssList, RowColChange);
  VB_ON(ssList, InitColumnProps);
  VB_ON(ssBasket, Click);
  VB_ON(ssBasket, DblClick);
  VB_ON(ssBasket, RowColChange);
  VB_ON(ssBasket, InitColumnProps);
  VB_ON(ssIngredients, InitColumnProps);
  VB_ON(ssIngredients, RowLoaded);
  VB_ON(ssDrop, InitColumnProps);
  VB_ON(ssDrop, ValidateList);
  VB_ON(tabProcNutr, Click);
  VB_ON(txPortionV, GotFocus);
  VB_ON(txPortionV, KeyPress);
  VB_ON(txPortionV, LostFocus);
  VB_ON(sscmbShopList, InitColumnProps);
  VB_ON(sscmbShopList, RowLoaded);
  VB_ON(sscmbShopList, CloseUp);
  VB_ON_TIMER(Timer9);
}
