/*
 * Runs the name dialog through the shared string gstrEditText. The caller puts a two-digit mode
 * and the current name there before the form loads; OK leaves the cleaned name in it, Cancel an
 * empty string.
 */
#include "lists/fmEdit.h"

#include "data/globals.h"
#include "data/texts.h"
#include "data/window_services.h"
#include "lists/name_entry.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"

void fmEdit::Form_Load() {
  subCenterForm(*this);
  cmdHelp.setCaption(fctGetText(1904));
  cmdOK.setCaption(fctGetText(1905));
  cmdCancel.setCaption(fctGetText(1910));
  // "21Salt" gives mode 21 and leaves "Salt" as the text; mbytMode then becomes 21 / 10 = 2, which
  // picks the length limit and the cleaning.
  const int mode = static_cast<int>(vb::Val(vb::Left(gstrEditText, 2)));
  gstrEditText = vb::Mid(gstrEditText, 3);
  if (const NameEntryMode* m = fctFindNameEntryMode(mode)) {
    setCaption(m->captionText ? fctGetText(m->captionText) : std::string(m->caption));
    setHelpContextID(m->helpContext);
  }
  mbytMode = mode / 10;
  cmdHelp.setHelpContextID(HelpContextID());
  txEdit.setMaxLength(fctNameLimit(mbytMode));
  txEdit.setText(gstrEditText);
  txEdit.setSelStart(vb::Len(gstrEditText));
  txEdit.setSelLength(0);
}

void fmEdit::txEdit_KeyPress(int& KeyAscii) {
  if (!fctIsForbiddenNameKey(KeyAscii)) return;
  // A key code of 0 drops the character before it reaches the box.
  KeyAscii = 0;
  if (gblnSound) vb::Beep();
}

void fmEdit::cmdOK_Click() {
  gstrEditText = fctCleanName(txEdit.Text(), mbytMode);
  subClose();
}

void fmEdit::cmdCancel_Click() {
  gstrEditText.clear();
  subClose();
}

void fmEdit::cmdHelp_Click() {
  cmdHelp.setHelpContextID(47);
  vb::helpKey(47);
}

void fmEdit::subClose() {
  Unload();
  vb::release<fmEdit>();
}
