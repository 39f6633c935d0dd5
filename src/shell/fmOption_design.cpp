/*
 * Builds the options window in code: it creates the tabs and pages, places the controls in their
 * frames and connects the events to their handlers. Settings and most captions are left to
 * Form_Load, which runs on the finished layout; only captions with fixed wording are set here.
 * Positions count from the containing frame or page, so moving a frame takes its contents along.
 * Several controls overlap on purpose, and the handlers decide which of them is seen.
 */
#include "shell/fmOption.h"

#include "data/code_table_schema.h"

namespace {

// The container is set before the move because left and top are measured inside it. The default
// height suits a one-line label; boxes, buttons and frames pass their own.
void place(vb::Control& c, vb::Container& in, double left, double top, double width, double height = 255) {
  c.setContainer(in);
  c.Move(left, top, width, height);
}

}  // namespace

void fmOption::design() {
  setCaption("Option");
  Move(0, 0, 7200, 6120);
  // The form sees keys before the focused control does, which Form_KeyDown needs to catch
  // Ctrl+Tab.
  setKeyPreview(true);

  tbsOptions.Move(120, 120, 6960, 4560);
  for (int i = 0; i < 5; ++i) tbsOptions.addTab("");
  // Page i belongs to tab i + 1. All five get the same rectangle, and tbsOptions_Click moves the
  // unselected ones out of sight.
  for (int i = 0; i < 5; ++i) {
    vb::PictureBox& page = picOptions.add(i);
    page.Move(210, 480, 6780, 4080);
    page.setBackColor(vb::RGB(192, 192, 192));
    page.setBorderStyle(0);
    page.setFocusable(false);
  }

  // Page 1
  place(fraInfo, picOptions(0), 120, 120, 6540, 840);
  place(lbProgram, fraInfo, 240, 360, 1200);
  place(lbProgramVar, fraInfo, 1500, 360, 4800);
  place(fraStat, picOptions(0), 120, 1080, 6540, 2880);
  place(cmdUpdateStats, fraStat, 240, 360, 2200, 375);
  dataStat.setVisible(false);
  // Starts at the same corner as the button above, which is hidden once the counts are shown.
  place(ssStat, fraStat, 240, 360, 6060, 2340);
  ssStat.setDataSource(dataStat);
  ssStat.setAllowUpdate(false);
  ssStat.setRecordSelectors(false);

  // Page 2
  place(fraUser, picOptions(1), 120, 120, 6540, 3840);
  fraUser.setCaption("User");
  place(lbChef, fraUser, 240, 390, 1800);
  lbChef.setCaption("Default Chef");
  dataChef.setVisible(false);
  place(sscmbChef, fraUser, 2100, 340, 2900, 315);
  sscmbChef.setRowSource(dataChef);
  // The row's key is SourceNum, while the user sees and types Source.
  sscmbChef.setDataFieldList("SourceNum");
  sscmbChef.setDataFieldToDisplay("Source");
  // A new name typed here is the default chef; the next opening adds it.
  sscmbChef.setLimitToList(false);
  // A new name becomes a chef: no longer than a chef's name holds.
  sscmbChef.setMaxLength(SourceTable.nameSize);
  place(cmdChef, fraUser, 5100, 320, 1260, 360);
  cmdChef.setCaption("&Chefs...");
  place(lbLanguageRecipe, fraUser, 240, 830, 1800);
  dataLangue.setVisible(false);
  place(sscmbLang, fraUser, 2100, 780, 2900, 315);
  sscmbLang.setRowSource(dataLangue);
  sscmbLang.setDataFieldList("Code");
  sscmbLang.setDataFieldToDisplay("Language");
  place(chkLanguageAsk, fraUser, 240, 1200, 6120, 480);
  // Two lines: the caption is longer than the frame is wide.
  chkLanguageAsk.setCaption(
      "Do not ask about the language while creating a new recipe.\r\nUse the default language");
  place(fraQty, fraUser, 240, 1800, 6060, 1860);
  // Index 0 is the decimal display and index 1 the fractions, as fctApply reads them; their tops
  // are 360 and 780.
  for (int i = 0; i < 2; ++i) place(optQty.add(i), fraQty, 240, 360 + i * 420, 2100, 315);
  place(lbQtySample, fraQty, 2700, 360, 3000);
  place(lbQty1, fraQty, 2700, 720, 3000);
  place(lbQty2, fraQty, 2700, 1020, 3000);
  // On the same spots as lbQty1 and lbQty2: optQty_Click shows one pair and hides the other.
  place(lbQty3, fraQty, 2700, 720, 3000);
  place(lbQty4, fraQty, 2700, 1020, 3000);

  // Page 3
  place(fraStyle, picOptions(2), 120, 120, 6540, 1500);
  fraStyle.setCaption("Style");
  place(chkPrintNutritionFacts, fraStyle, 240, 300, 4000, 315);
  chkPrintNutritionFacts.setCaption("Print Nutrition Facts");
  place(Label1, fraStyle, 240, 700, 2800);
  Label1.setCaption("Print Recipe with style:");
  place(cmbStyleRecipe, fraStyle, 3000, 660, 3360, 315);
  place(lbStyleRecipeList, fraStyle, 240, 1080, 2800);
  lbStyleRecipeList.setCaption("Print Recipe List with style:");
  place(cmbStyleRecipeList, fraStyle, 3000, 1040, 3360, 315);
  place(fraMargin, picOptions(2), 120, 1740, 2640, 2220);
  // Rows are 450 apart: the last box, k = 3, starts at 1710 and ends at 2025, inside the frame's
  // 2220.
  for (int k = 0; k < 4; ++k) {
    place(lbMargin.add(k), fraMargin, 240, 400 + k * 450, 1000);
    vb::TextBox& box = txMargin.add(k);
    place(box, fraMargin, 1300, 360 + k * 450, 600, 315);
    // Three digits allow up to 999; the real limit is MaxMargin, checked when the box is left.
    box.setMaxLength(3);
    box.setAlignment(1);
    vb::Label& mm = lbMm.add(k);
    place(mm, fraMargin, 1980, 400 + k * 450, 450);
    mm.setCaption("mm");
  }
  place(fraFont, picOptions(2), 2880, 1740, 3780, 2220);
  place(LbPrinter, fraFont, 240, 360, 3300);
  LbPrinter.setCaption("Printer");
  place(CmbPrinter, fraFont, 240, 640, 3300, 315);
  place(lbFont, fraFont, 240, 1160, 3300);
  place(cmbFont, fraFont, 240, 1440, 3300, 315);

  // Page 4
  place(fraEmail, picOptions(3), 120, 120, 6540, 2760);
  // The two arrays run in parallel, so entry i of one labels entry i of the other. Another row
  // needs an entry in both, a higher loop count and a taller frame: the fifth box already ends at
  // 2495 of 2760.
  vb::Label* labels[] = {&lbSmtp, &lbPOP, &lbUser, &lbPassword, &lbSenderEmail};
  vb::TextBox* boxes[] = {&txSmtp, &txPOP, &txUser, &txPassword, &txSenderEmail};
  for (int i = 0; i < 5; ++i) {
    place(*labels[i], fraEmail, 240, 420 + i * 450, 2900);
    place(*boxes[i], fraEmail, 3180, 380 + i * 450, 3120, 315);
  }
  lbSenderEmail.setCaption("Your email");
  txPassword.setPasswordChar("*");

  // Page 5
  place(fraSound, picOptions(4), 120, 120, 6540, 900);
  place(chkSound, fraSound, 240, 400, 4000, 315);

  fraOpt2.Move(120, 4800, 4560, 900);
  place(lbNA, fraOpt2, 180, 240, 1260);
  place(lbUserName, fraOpt2, 1500, 240, 2940);
  place(lbPc, fraOpt2, 180, 540, 1260);
  place(lbPcName, fraOpt2, 1500, 540, 2940);
  cmdOK.Move(4860, 4860, 1080, 375);
  cmdCancel.Move(6000, 4860, 1080, 375);
  // Esc and the window's close box both act as Cancel, so every way out passes through subClose.
  cmdCancel.setCancel(true);
  cmdApply.Move(4860, 5300, 1080, 375);
  cmdHelp.Move(6000, 5300, 1080, 375);
  setCloseBoxButton(&cmdCancel);

  // Each line ties a control's event to the method named control_Event. A new handler needs its
  // line here, in the array form when the control is an array.
  VB_ON(tbsOptions, Click);
  VB_ON_ARRAY(optQty, Click);
  VB_ON(cmbStyleRecipe, Click);
  VB_ON_ARRAY(txMargin, KeyPress);
  VB_ON_ARRAY(txMargin, Validate);
  VB_ON(cmdChef, Click);
  VB_ON(cmdUpdateStats, Click);
  VB_ON(CmbPrinter, Click);
  VB_ON(sscmbChef, InitColumnProps);
  VB_ON(sscmbLang, InitColumnProps);
  VB_ON(ssStat, InitColumnProps);
  VB_ON(ssStat, RowLoaded);
  VB_ON(cmdHelp, Click);
  VB_ON(cmdApply, Click);
  VB_ON(cmdOK, Click);
  VB_ON(cmdCancel, Click);
}
