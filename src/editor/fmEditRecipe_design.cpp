/*
 * Builds the editor window: frame, tab strip, five stacked panels, the controls on each, and at
 * the end the links from control events to handler methods. The tab keys, the tab order and the
 * panel numbers set here are what tab switching, focus and help go by, so they have to change
 * together. Form_Load later adds most captions, the help topics and the data. The positions are
 * starting values for a window of 9600 by 7800.
 */
#include "browser/toolbar_icons.h"
#include "data/code_table_schema.h"
#include "editor/fmEditRecipe.h"
#include "editor/line_toolbars.h"
#include "platform/vb/onerror.h"

namespace {

constexpr double FieldLeft = 1800;  // where the header boxes start
// A step of 420 with boxes 315 high leaves a gap of 105 between rows.
constexpr double RowTop = 120, RowStep = 420, BoxHeight = 315;
constexpr double ButtonWidth = 1100, ButtonHeight = 375;

}  // namespace

void fmEditRecipe::design() {
  Move(0, 0, 9600, 7800);
  // Lets Form_KeyDown see Ctrl+Tab before the focused control does.
  setKeyPreview(true);
  // The title bar's close box acts like this button, so both ways out run cmdCancel_Click.
  setCloseBoxButton(&cmdCancel);
  // Exit and Save & Exit leave the editor: a value the database refuses
  // asks whether to close without it.
  cmdCancel.setCloses(true);
  cmdSaveExit.setCloses(true);

  fraRecipe.Move(50, 100, 9400, 6800);
  fraRecipe.setBorderStyle(0);
  tabDetails.setContainer(fraRecipe);
  tabDetails.Move(0, 0, 9400, 375);
  // These keys are compared as text in tabDetails_Click and subFocusTabControl; a changed spelling
  // there or here would leave a tab without its refresh or focus.
  for (const char* key : {"Information", "Ingredients", "Procedure", "Picture", "Nutrient"}) tabDetails.addTab(key, key);
  // All five panels lie on the same spot under the tab strip, and only the first starts visible;
  // switching tabs merely changes which one shows.
  for (int i = 0; i < 5; ++i) {
    vb::PictureBox& pan = picPan.add(i);
    pan.setContainer(fraRecipe);
    pan.setBorderStyle(0);
    pan.Move(0, 375, 9400, 6400);
    pan.setVisible(i == 0);
  }

  // Information: one row per header field, the keywords below.
  vb::PictureBox& info = picPan(0);
  // Puts a label in the left column, 30 lower than its box so that the texts line up. Row 3 starts
  // at 120 + 3 * 420 = 1380, its label at 1410; the label is 1600 wide and ends at 1720, 80 short
  // of the boxes.
  auto row = [&](vb::Label& label, double top) {
    label.setContainer(info);
    label.setBackStyle(0);
    label.Move(120, top + 30, FieldLeft - 200, 255);
  };
  row(lbRecipeName, RowTop);
  txRecipeName.setContainer(info);
  // The limits of name boxes come from the table descriptions, so typed text cannot outgrow its
  // column.
  txRecipeName.setMaxLength(RecipeTable.nameSize);
  txRecipeName.Move(FieldLeft, RowTop, 6000, BoxHeight);
  row(lbCategory, RowTop + RowStep);
  sscmbCategory.setContainer(info);
  sscmbCategory.setMaxLength(CategoryTable.nameSize);
  sscmbCategory.Move(FieldLeft, RowTop + RowStep, 4000, BoxHeight);
  cmdCategory.setContainer(info);
  cmdCategory.setCaption("...");
  cmdCategory.Move(5900, RowTop + RowStep, 400, BoxHeight);
  row(lbChef, RowTop + 2 * RowStep);
  sscmbChef.setContainer(info);
  sscmbChef.setMaxLength(SourceTable.nameSize);
  sscmbChef.Move(FieldLeft, RowTop + 2 * RowStep, 2700, BoxHeight);
  cmdChef.setContainer(info);
  cmdChef.Move(4600, RowTop + 2 * RowStep, 1700, BoxHeight);
  row(lbServe, RowTop + 3 * RowStep);
  txServe.setContainer(info);
  // Three controls share this row: the number from 1800 to 2500, the unit from 2600 to 4500 and
  // the button from 4600.
  txServe.Move(FieldLeft, RowTop + 3 * RowStep, 700, BoxHeight);
  sscmbServe.setContainer(info);
  sscmbServe.setMaxLength(PortionUnitTable.nameSize);
  sscmbServe.Move(FieldLeft + 800, RowTop + 3 * RowStep, 1900, BoxHeight);
  cmdPortion.setContainer(info);
  cmdPortion.Move(4600, RowTop + 3 * RowStep, 1700, BoxHeight);
  row(lbPreparationTime, RowTop + 4 * RowStep);
  lbPreparationTime.setCaption("Preparation");
  txPreparationTime.setContainer(info);
  txPreparationTime.setMaxLength(30);
  txPreparationTime.Move(FieldLeft, RowTop + 4 * RowStep, 1900, BoxHeight);
  // Placed by hand because row() serves the left column only; the same offset of 30 keeps it level
  // with the Preparation label.
  lbCookingTime.setContainer(info);
  lbCookingTime.setBackStyle(0);
  lbCookingTime.setCaption("Cooking");
  lbCookingTime.Move(3800, RowTop + 4 * RowStep + 30, 700, 255);
  txCookingTime.setContainer(info);
  txCookingTime.setMaxLength(30);
  txCookingTime.Move(4600, RowTop + 4 * RowStep, 1700, BoxHeight);
  row(lbLanguage, RowTop + 5 * RowStep);
  lbLanguageVal.setContainer(info);
  lbLanguageVal.setBackStyle(0);
  lbLanguageVal.Move(FieldLeft, RowTop + 5 * RowStep + 30, 3000, 255);

  fraKeywords.setContainer(info);
  fraKeywords.setCaption("Keywords for Cookvault");
  // The top is 120 + 6 * 420 = 2640, so the frame ends at 5940, inside the panel's height of 6400.
  fraKeywords.Move(0, RowTop + 6 * RowStep, 8000, 3300);
  // The container is set before the moves below, whose positions count from the frame's corner and
  // not from the panel's.
  for (vb::Control* c : std::initializer_list<vb::Control*>{&lbKeyword, &tvKeywords, &lbKeyword2, &lvKey, &txAddKeyword,
                                                            &cmdAddKey, &cmdRemoveKey, &lbKeywordInstr})
    c->setContainer(fraKeywords);
  lbKeyword.Move(100, 260, 3000, 255);
  lbKeyword2.Move(5700, 260, 2000, 255);
  for (vb::Label* l : {&lbKeyword, &lbKeyword2, &lbKeywordInstr}) l->setBackStyle(0);
  tvKeywords.Move(100, 520, 5500, 2000);
  tvKeywords.setImageList(&imlToolbarIcons);
  lvKey.Move(5700, 520, 2200, 2000);
  txAddKeyword.setMaxLength(25);
  txAddKeyword.Move(100, 2600, 3700, BoxHeight);
  cmdAddKey.setCaption("&Add Keyword >>");
  cmdAddKey.Move(3900, 2570, 1700, 345);
  cmdRemoveKey.setCaption("Re&move Keyword");
  cmdRemoveKey.Move(5700, 2570, 1700, 345);
  lbKeywordInstr.Move(100, 2950, 5000, 255);

  // Ingredients and nutrient links: a toolbar above each line grid.
  browser::subAddToolbarButtons(tlbarItem, imlToolbarIcons, editor::ingredientToolbarButtons());
  browser::subAddToolbarButtons(tlbarItemNut, imlToolbarIcons, editor::nutrientToolbarButtons());
  // The keyword tree's pictures: 5 for a root, 7 for any other keyword.
  while (imlToolbarIcons.imageCount() < 4) imlToolbarIcons.addImage(vb::Picture());
  // After four images these take the numbers 5, 6 and 7, so their order decides which picture the
  // keyword tree shows.
  for (const char* file : {"shop-show.png", "shop-lists.png", "new-recipe.png"}) {
    vb::Picture p;
    // A file that cannot be loaded still adds an empty picture; skipping it would shift the
    // numbers of those after it.
    vb::resumeNext([&] { p = vb::LoadPicture(browser::fctToolbarIconFolder() + file); });
    imlToolbarIcons.addImage(p, file);
  }
  tlbarItem.setContainer(picPan(1));
  tlbarItem.Move(0, 0, 9400, 390);
  // The data controls only feed rows to the grids and lists and are not meant to be seen.
  dataItem.setVisible(false);
  dataDropUnit.setVisible(false);
  for (vb::DataGrid* grid : {&ssItem, &ssItemNut}) {
    grid->setAllowAddNew(true);
    grid->setAllowDelete(true);
    grid->setMultiSelect(true);
  }
  ssItem.setContainer(picPan(1));
  // Only the link is made here; the rows arrive when dataItem is refreshed as the tab opens.
  ssItem.setDataSource(dataItem);
  ssItem.Move(0, 390, 9400, 6000);
  ssDropUnit.setRowSource(dataDropUnit);
  ssDropUnit.setVisible(false);

  txProcedure.setContainer(picPan(2));
  txProcedure.setMultiLine(true);
  txProcedure.setScrollBars(2);
  txProcedure.Move(0, 0, 9400, 6400);

  vb::PictureBox& picture = picPan(3);
  imgDetails.setContainer(picture);
  // The visible picture is fitted to its box, while the hidden imgViewSize grows to the picture's
  // own size; both are loaded from the same file.
  imgDetails.setStretch(true);
  imgDetails.Move(120, 120, 3000, 2000);
  imgViewSize.setContainer(picture);
  imgViewSize.setAutoSize(true);
  imgViewSize.setVisible(false);
  picPictureName.setContainer(picture);
  picPictureName.setBorderStyle(0);
  // The strip just holds the name box and its button, so the keyboard should not stop on it.
  picPictureName.setFocusable(false);
  picPictureName.Move(0, 5900, 9400, 500);
  txPictureName.setContainer(picPictureName);
  txPictureName.setMaxLength(30);
  txPictureName.Move(60, 90, 8300, BoxHeight);
  cmdPictureName.setContainer(picPictureName);
  cmdPictureName.Move(7450, 60, 1850, ButtonHeight);

  vb::PictureBox& nutrient = picPan(4);
  tlbarItemNut.setContainer(nutrient);
  // Toolbar and grid take 6000 of the panel's 9400, which leaves 3400 free on the right.
  tlbarItemNut.Move(0, 0, 6000, 390);
  dataItemNut.setVisible(false);
  dataDropUnitNut.setVisible(false);
  ssItemNut.setContainer(nutrient);
  ssItemNut.setDataSource(dataItemNut);
  ssItemNut.Move(0, 390, 6000, 6000);
  ssDropUnitNut.setRowSource(dataDropUnitNut);
  ssDropUnitNut.setVisible(false);
  designNutrientFacts();

  cmdHelp.setCaption("&Help");
  // cmdSaveExit is the plain Exit button; the caption Save & Exit goes to cmdCancel in Form_Load.
  cmdSaveExit.setCaption("E&xit");
  cmdSave.setCaption("&Save");
  // The top of 6960 lies just below the frame, which ends at 100 + 6800 = 6900. At this point all
  // four share the left edge 0.
  for (vb::CommandButton* b : {&cmdHelp, &cmdSaveExit, &cmdSave, &cmdCancel}) b->Move(0, 6960, ButtonWidth, ButtonHeight);

  // Each line ties an event to the method named control_event, here tabDetails_Click. The links
  // come last so that nothing set up above can start a handler while the window is half built.
  VB_ON(tabDetails, Click);
  VB_ON(cmdHelp, Click);
  VB_ON(cmdCancel, Click);
  VB_ON(cmdSave, Click);
  VB_ON(cmdSaveExit, Click);
  VB_ON(txRecipeName, KeyPress);
  // Validate runs before LostFocus and can keep the focus in the box through Cancel, so a refused
  // name does not reach the LostFocus handler.
  VB_ON(txRecipeName, Validate);
  VB_ON(txRecipeName, LostFocus);
  VB_ON(txServe, GotFocus);
  VB_ON(txServe, KeyPress);
  VB_ON(txServe, Validate);
  VB_ON(txServe, LostFocus);
  VB_ON(txPreparationTime, KeyPress);
  VB_ON(txPreparationTime, LostFocus);
  VB_ON(txCookingTime, KeyPress);
  VB_ON(txCookingTime, LostFocus);
  VB_ON(txProcedure, KeyPress);
  VB_ON(txProcedure, LostFocus);
  VB_ON(sscmbCategory, CloseUp);
  VB_ON(sscmbServe, CloseUp);
  VB_ON(sscmbChef, CloseUp);
  VB_ON(sscmbCategory, InitColumnProps);
  VB_ON(sscmbServe, InitColumnProps);
  VB_ON(sscmbChef, InitColumnProps);
  VB_ON(sscmbCategory, KeyPress);
  VB_ON(cmdCategory, Click);
  VB_ON(cmdChef, Click);
  VB_ON(cmdPortion, Click);
  VB_ON(cmdPictureName, Click);
  VB_ON(txPictureName, KeyPress);
  VB_ON(txPictureName, LostFocus);
  VB_ON(ssItem, InitColumnProps);
  VB_ON(ssItem, RowLoaded);
  VB_ON(ssItem, LostFocus);
  VB_ON(ssItem, BeforeUpdate);
  VB_ON(ssItem, KeyPress);
  VB_ON(ssItem, RowColChange);
  VB_ON(ssDropUnit, InitColumnProps);
  VB_ON(ssDropUnit, ValidateList);
  VB_ON(tlbarItem, ButtonClick);
  VB_ON(ssItemNut, InitColumnProps);
  VB_ON(ssItemNut, RowLoaded);
  VB_ON(ssItemNut, LostFocus);
  VB_ON(ssItemNut, BeforeUpdate);
  VB_ON(ssItemNut, KeyPress);
  VB_ON(ssItemNut, RowColChange);
  // Only the nutrient grid has a step after a line is written; the other events are linked for
  // both grids.
  VB_ON(ssItemNut, AfterUpdate);
  VB_ON(ssDropUnitNut, InitColumnProps);
  VB_ON(ssDropUnitNut, ValidateList);
  VB_ON(tlbarItemNut, ButtonClick);
  VB_ON(tvKeywords, DblClick);
  VB_ON(lvKey, DblClick);
  VB_ON(txAddKeyword, KeyPress);
  VB_ON(cmdAddKey, Click);
  VB_ON(cmdRemoveKey, Click);
}
