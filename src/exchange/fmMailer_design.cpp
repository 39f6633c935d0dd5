/*
 * Lays out the mailer window in one pass: the recipe grid on the left, the address, message and
 * send options on the right, the picture tick and the buttons below. Event handlers are connected
 * last, after the controls are placed.
 */
#include "exchange/fmMailer.h"

void fmMailer::design() {
  Move(0, 0, 9120, 5940);
  fraRecipes.Move(120, 60, 4200, 4620);
  ssList.setContainer(fraRecipes);
  ssList.Move(120, 300, 3960, 4170);
  ssList.setDataSource(dataList);
  ssList.setAllowUpdate(false);  // the basket is shown, not edited
  ssList.setRecordSelectors(false);
  dataList.setVisible(false);

  fraEmail.Move(4440, 60, 4440, 3060);
  for (vb::Control* c : std::initializer_list<vb::Control*>{&lTo, &eTo, &lSubject, &eSubject, &lMessage, &eMessage})
    c->setContainer(fraEmail);
  lTo.Move(120, 330, 900, 255);
  eTo.Move(1080, 270, 3240, 315);
  lSubject.Move(120, 690, 900, 255);
  eSubject.Move(1080, 660, 3240, 315);
  eSubject.setBorderStyle(1);
  lMessage.Move(120, 1080, 2000, 255);
  eMessage.Move(120, 1350, 4200, 1560);
  eMessage.setMultiLine(true);
  eMessage.setScrollBars(2);

  fraOptions.Move(4440, 3180, 4440, 1500);
  for (int i = 0; i < 2; ++i) {
    vb::OptionButton& o = optSendAs.add(i);
    o.setContainer(fraOptions);
    // The two choices stand at 270 and 555 inside the frame; the second ends at 810, just above
    // the info label at 870.
    o.Move(120, 270 + i * 285, 4200, 255);
  }
  optSendAs(0).setValue(true);
  lbOptionInfo.setContainer(fraOptions);
  lbOptionInfo.Move(120, 870, 4200, 570);
  lbOptionInfo.setWordWrap(true);

  fraPicture.Move(120, 4740, 4200, 660);
  chkPicture.setContainer(fraPicture);
  chkPicture.Move(120, 270, 3900, 255);

  cmdSend.Move(4440, 4920, 1335, 375);
  // 5993 centres Help between Send and Exit, with gaps of 218 and 217.
  cmdHelp.Move(5993, 4920, 1335, 375);
  cmdExit.Move(7545, 4920, 1335, 375);
  // Escape presses no button: Exit would drop the typed message.
  setCloseBoxButton(&cmdExit);

  VB_ON(ssList, InitColumnProps);
  VB_ON(ssList, RowLoaded);
  VB_ON_ARRAY(optSendAs, Click);
  VB_ON(cmdSend, Click);
  VB_ON(cmdHelp, Click);
  VB_ON(cmdExit, Click);
}
