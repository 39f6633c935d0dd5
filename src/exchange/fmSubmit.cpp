/*
 * Runs the submission dialog from load to close. Loading fills in the texts and the stored
 * contact; No shows a message and closes; Yes saves the contact, checks the mail settings and
 * sends the current recipe by e-mail. An empty name or a failed settings check keeps the dialog
 * open, otherwise both buttons end in subClose().
 */
#include "exchange/fmSubmit.h"

#include "data/globals.h"
#include "data/mail_settings.h"
#include "data/settings.h"
#include "data/texts.h"
#include "data/window_services.h"
#include "exchange/mail_status.h"
#include "exchange/submission.h"
#include "platform/vb/strings.h"

void fmSubmit::Form_Load() {
  setCaption(MailBoxTitle + " - " + fctGetText(1353));
  lbIntro.setCaption(fctGetText(1354) + " '" + gstrRecipeName + "' " + fctGetText(1355) + " " + fctGetText(1356) + " " +
                     fctGetText(1357) + " ");
  txAgreement.setText(fctGetText(1358) + fctGetText(1359) + " " + fctGetText(1360) + " " + fctGetText(1361) + " " +
                      fctGetText(1362) + " " + fctGetText(1363));
  lbQuestion.setCaption(fctGetText(1364));
  // Measures the introduction, so its caption must be set first; it may also change the form's
  // height, so centring comes after it.
  subFitIntro();
  subCenterForm(*this);
  txName.setText(gstrUserName);
  txAddress.setText(gstrUserAddress);
  txCity.setText(gstrUserCity);
  txCountry.setText(gstrUserCountry);
  setHelpContextID(80);
}

void fmSubmit::txAgreement_GotFocus() { cmdYes.SetFocus(); }

void fmSubmit::cmdNo_Click() {
  Hide();
  vb::MsgBox(fctGetText(1349), vb::vbInformation, MailBoxTitle);
  subClose();
}

void fmSubmit::cmdYes_Click() {
  // The trimmed text goes back into the boxes, so a name of only blanks counts as empty and the
  // saved and sent values agree.
  for (vb::TextBox* box : {&txName, &txAddress, &txCity, &txCountry}) box->setText(vb::Trim(box->Text()));
  if (txName.Text().empty()) {
    vb::MsgBox(fctGetText(1350) + fctGetText(1351), vb::vbInformation, MailBoxTitle);
    txName.SetFocus();
    return;
  }
  struct Saved {
    const char* name;
    vb::TextBox& box;
    std::string& value;
  } saved[] = {{"Name", txName, gstrUserName},
               {"Address", txAddress, gstrUserAddress},
               {"City", txCity, gstrUserCity},
               {"Country", txCountry, gstrUserCountry}};
  // A global changes only when its setting was saved; the mail below takes the text of the boxes
  // either way.
  for (Saved& s : saved)
    if (fctSaveSetting("User", s.name, s.box.Text())) s.value = s.box.Text();
  if (!fctCheckEmailSettings()) return;

  for (vb::Control* c : std::initializer_list<vb::Control*>{&fraIntro, &fraAddress, &cmdYes, &cmdNo, &lbQuestion,
                                                             &lbOptional})
    c->setVisible(false);
  lbSending.setVisible(true);
  lbSending.setTop(500);
  setHeight(2000);
  // Paints the reduced window before the send, which runs inside this handler.
  Refresh();

  const bool sent = fctSubmitRecipeByEmail(glngCurrentRecipeCode, gstrRecipeName, txName.Text(), txAddress.Text(),
                                           txCity.Text(), txCountry.Text());
  if (sent) {
    subSetMailStatus("");
    Hide();
    vb::MsgBox(fctGetText(1352), vb::vbInformation, MailBoxTitle);
  }
  subClose();
}

void fmSubmit::subClose() {
  Unload();
  vb::release<fmSubmit>();
}
