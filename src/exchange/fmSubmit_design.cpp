#include "exchange/fmSubmit.h"

void fmSubmit::design() {
  Move(0, 0, 6600, 6240);
  fraIntro.Move(120, 60, 6240, 2700);
  lbIntro.setContainer(fraIntro);
  lbIntro.Move(120, 240, 6000, 735);
  lbIntro.setWordWrap(true);
  lbAgreement.setContainer(fraIntro);
  lbAgreement.setCaption("Agreement");
  lbAgreement.Move(120, 1020, 2000, 255);
  txAgreement.setContainer(fraIntro);
  txAgreement.Move(120, 1290, 6000, 1290);
  txAgreement.setMultiLine(true);
  txAgreement.setLocked(true);
  txAgreement.setScrollBars(2);

  fraAddress.setCaption("Contact");
  fraAddress.Move(120, 2820, 6240, 1860);
  struct Row {
    vb::Label& label;
    vb::TextBox& box;
    const char* caption;
  } rows[] = {{lbName, txName, "Your Name"},
              {lbAddress, txAddress, "*Address"},
              {lbCity, txCity, "*Zip and City"},
              {lbCountry, txCountry, "*Country"}};
  double top = 300;
  for (Row& r : rows) {
    r.label.setContainer(fraAddress);
    r.label.setCaption(r.caption);
    r.label.Move(120, top + 45, 1700, 255);
    r.box.setContainer(fraAddress);
    r.box.Move(1900, top, 4200, 315);
    top += 375;
  }
  lbOptional.setCaption("(*)Optional");
  lbOptional.Move(240, 4740, 3000, 255);
  lbQuestion.Move(240, 5160, 3800, 495);
  lbQuestion.setWordWrap(true);
  cmdYes.setCaption("&Yes");
  cmdYes.Move(4140, 5220, 1035, 375);
  cmdYes.setDefault(true);
  cmdNo.setCaption("&No");
  cmdNo.Move(5280, 5220, 1035, 375);
  cmdNo.setCancel(true);
  setCloseBoxButton(&cmdNo);
  lbSending.setCaption("Sending recipe through email...");
  lbSending.Move(120, 2400, 6240, 315);
  lbSending.setAlignment(2);
  lbSending.setVisible(false);

  VB_ON(cmdYes, Click);
  VB_ON(cmdNo, Click);
  VB_ON(txAgreement, GotFocus);
}
