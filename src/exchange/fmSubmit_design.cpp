/*
 * Builds the submission dialog at its design size and later stretches it to fit the introduction.
 * design() places the controls and leaves the sending label hidden. subFitIntro() needs the
 * introduction's final caption: it measures the wrapped height and shifts what lies below,
 * starting from the design constants and not from current positions, so a second run does not add
 * the extra twice.
 */
#include "exchange/fmSubmit.h"

#include <algorithm>

namespace {
// A position changed here holds for both functions; a literal put in design() alone would be
// overwritten by subFitIntro().
constexpr double FormHeight = 6240, IntroHeight = 2700, IntroTextHeight = 735, AgreementTop = 1020,
                 AgreementBoxTop = 1290, AddressTop = 2820, OptionalTop = 4740, QuestionTop = 5160, ButtonsTop = 5220;
}  // namespace

void fmSubmit::design() {
  Move(0, 0, 6600, FormHeight);
  fraIntro.Move(120, 60, 6240, IntroHeight);
  lbIntro.setContainer(fraIntro);
  lbIntro.Move(120, 240, 6000, IntroTextHeight);
  lbIntro.setWordWrap(true);
  lbAgreement.setContainer(fraIntro);
  lbAgreement.setCaption("Agreement");
  lbAgreement.Move(120, AgreementTop, 2000, 255);
  txAgreement.setContainer(fraIntro);
  txAgreement.Move(120, AgreementBoxTop, 6000, 1290);
  txAgreement.setMultiLine(true);
  txAgreement.setLocked(true);
  txAgreement.setScrollBars(2);

  fraAddress.setCaption("Contact");
  fraAddress.Move(120, AddressTop, 6240, 1860);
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
    // Rows start at 300, 675, 1050 and 1425; the last box ends at 1740, inside the frame's 1860.
    top += 375;
  }
  lbOptional.setCaption("(*)Optional");
  lbOptional.Move(240, OptionalTop, 3000, 255);
  lbQuestion.Move(240, QuestionTop, 3800, 495);
  lbQuestion.setWordWrap(true);
  cmdYes.setCaption("&Yes");
  cmdYes.Move(4140, ButtonsTop, 1035, 375);
  cmdNo.setCaption("&No");
  cmdNo.Move(5280, ButtonsTop, 1035, 375);
  // Return and Escape press neither button: Yes would send a half-filled
  // submission, No would drop the typed contact.
  setCloseBoxButton(&cmdNo);
  lbSending.setCaption("Sending recipe through email...");
  // Overlaps the introduction frame, so it stays hidden until cmdYes_Click() hides the other
  // controls and moves it up.
  lbSending.Move(120, 2400, 6240, 315);
  lbSending.setAlignment(2);
  lbSending.setVisible(false);

  VB_ON(cmdYes, Click);
  VB_ON(cmdNo, Click);
  VB_ON(txAgreement, GotFocus);
}

// The introduction names the recipe; a long name wraps to more lines than
// the design holds, and everything below it moves down by the extra height.
void fmSubmit::subFitIntro() {
  lbIntro.setAutoSize(true);
  // A label measured at 980 gives 245 extra, so the contact frame moves from 2820 to 3065; one
  // shorter than 735 gives 0 and keeps the design layout.
  const double extra = std::max(0.0, lbIntro.Height() - IntroTextHeight);
  lbIntro.setAutoSize(false);
  lbIntro.setHeight(IntroTextHeight + extra);
  lbAgreement.setTop(AgreementTop + extra);
  txAgreement.setTop(AgreementBoxTop + extra);
  fraIntro.setHeight(IntroHeight + extra);
  fraAddress.setTop(AddressTop + extra);
  lbOptional.setTop(OptionalTop + extra);
  lbQuestion.setTop(QuestionTop + extra);
  cmdYes.setTop(ButtonsTop + extra);
  cmdNo.setTop(ButtonsTop + extra);
  setHeight(FormHeight + extra);
}
