/*
 * Builds the main window before it loads: size and place, menu captions and help numbers, status
 * panels, and the link from each command to its handler. Captions are mostly text numbers that
 * stay unreadable until MDIForm_Load calls subTranslateForm. The timers are connected here but
 * left stopped, and loading starts them.
 */
#include <algorithm>
#include <initializer_list>

#include "shell/fmMain.h"

namespace {

// Menu captions hold text numbers; start-up translates them.
void item(vb::Menu& m, const char* caption, long helpId = 0) {
  m.setCaption(caption);
  // Zero means no help number of its own, and nothing is set.
  if (helpId) m.setHelpContextID(helpId);
}

}  // namespace

void fmMain::design() {
  const double width = 12000, height = 9000;
  // Centred, but never off the top or left edge: on a screen 15360 by 8640 the left is (15360 -
  // 12000) / 2 = 1680, while the top would be -180 and becomes 0.
  Move(std::max(0.0, (vb::Screen.Width() - width) / 2), std::max(0.0, (vb::Screen.Height() - height) / 2), width,
       height);

  item(mnudb, "1073");
  item(mnudbOpen, "1036", 130);
  item(mnudbClose, "1003");
  // A caption of "-" makes the item a separator line.
  item(mnudbBar0, "-");
  item(mnuExitProgram, "1075");

  item(mnuRecipe, "1076", 14);
  item(mnuSearch, "1011", 15);
  item(mnuRecBar0, "-");
  item(mnuAddRecipe, "1296");
  item(mnuModifyRecipe, "1297");
  item(mnuDelRecipe, "1298");
  item(mnuCopyRecipe, "1299");
  item(mnuRecBar01, "-");
  item(mnuPreviousRecipe, "1301");
  item(mnuNextRecipe, "1302");
  item(mnuRecBar03, "-");
  item(mnuShoppingList, "1540");
  item(mnuRecBar04, "-");
  item(mnuSendEmail, "1303");
  item(mnuGetEmail, "1304");
  item(mnuSubmitRecipe, "1305");
  item(mnuRecBar05, "-");
  item(mnuOptions, "1390");
  item(mnuRecBar06, "-");
  item(mnuPrint, "1306");
  item(mnuPreview, "1271");

  item(mnuMtn, "1082");
  item(mnuShowOption, "1023", 5);
  // Hidden along with the bar below it, so that no stray line heads the menu.
  mnuShowOption.setVisible(false);
  item(mnuRecBar2, "-");
  mnuRecBar2.setVisible(false);
  item(mnuCategoryList, "1085");
  item(mnuUnitList, "1385", 72);
  item(mnuServings, "1387", 119);
  item(mnuChef, "1388", 116);
  item(mnuRecBar1, "-");
  item(mnuMtnCompact, "1087", 4);
  item(mnuMtnRepair, "1397", 580);
  // These close the recipe window, whose close keeps or reports what it
  // shows; every other command first leaves its focused box.
  for (vb::Menu* closing : {&mnudbOpen, &mnudbClose, &mnuExitProgram, &mnuMtnCompact, &mnuMtnRepair})
    closing->setClosesWindow(true);

  item(mnuWeb, "1382");
  item(mnuWebCVHome, "1166", 82);
  item(mnuWebCVUpdate, "1383", 74);
  item(mnuWebCVSearch, "1165", 75);
  item(mnuWebCVFeedback, "1384", 76);
  item(mnuWebSep1, "-");
  // A name rather than a text number; the ampersand marks P as its access key.
  item(mnuPlatebook, "&Platebook", 84);
  item(mnuWebSep2, "-");
  item(mnuWebOthers, "1163");
  item(mnuWebOtherMf, "1164");

  item(mnuHelp, "1038");
  item(mnuHelpContents, "1032", 1);
  item(mnuHelpSep, "-");
  item(mnuHelpAbout, "1066", 49);

  sbStatusBar.setAlign(2);
  // The order fixes the numbers used elsewhere: 1 status, 2 database, 3 date, 4 time. A panel put
  // in between would send those texts to the wrong place.
  sbStatusBar.addPanel("Status");
  sbStatusBar.addPanel("", 3600);
  sbStatusBar.addPanel("", 1500);
  sbStatusBar.addPanel("", 900);

  // An interval of 0 stops a timer. Ticks must wait for MDIForm_Load, which sets up what the
  // handlers use.
  Timer1.setInterval(0);
  tmrClock.setInterval(0);
  Picture1.setVisible(false);
  Picture1.Move(0, 0, 300, 300);
  // The list is placed in the picture box, so it moves and hides with it.
  filelbScan.setContainer(Picture1);
  filelbScan.setVisible(false);

  // Each line needs a method named after the control and the event, such as mnudbOpen_Click.
  VB_ON(mnudbOpen, Click);
  VB_ON(mnudbClose, Click);
  VB_ON(mnuExitProgram, Click);
  VB_ON(mnuSearch, Click);
  VB_ON(mnuAddRecipe, Click);
  VB_ON(mnuModifyRecipe, Click);
  VB_ON(mnuDelRecipe, Click);
  VB_ON(mnuCopyRecipe, Click);
  VB_ON(mnuPreviousRecipe, Click);
  VB_ON(mnuNextRecipe, Click);
  VB_ON(mnuShoppingList, Click);
  VB_ON(mnuSendEmail, Click);
  VB_ON(mnuGetEmail, Click);
  VB_ON(mnuSubmitRecipe, Click);
  VB_ON(mnuOptions, Click);
  VB_ON(mnuPrint, Click);
  VB_ON(mnuPreview, Click);
  VB_ON(mnuShowOption, Click);
  VB_ON(mnuCategoryList, Click);
  VB_ON(mnuUnitList, Click);
  VB_ON(mnuServings, Click);
  VB_ON(mnuChef, Click);
  VB_ON(mnuMtnCompact, Click);
  VB_ON(mnuMtnRepair, Click);
  VB_ON(mnuWebCVHome, Click);
  VB_ON(mnuWebCVUpdate, Click);
  VB_ON(mnuWebCVSearch, Click);
  VB_ON(mnuWebCVFeedback, Click);
  VB_ON(mnuPlatebook, Click);
  VB_ON(mnuWebOtherMf, Click);
  VB_ON(mnuHelpContents, Click);
  VB_ON(mnuHelpAbout, Click);
  // Timers have one event, so this form takes just the control.
  VB_ON_TIMER(Timer1);
  VB_ON_TIMER(tmrClock);
}
