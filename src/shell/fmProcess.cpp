/*
 * Asks which recipes an action covers and leaves the answer in gintProcessChoice. The caller sets
 * gintProcessRequest first: 1 offers the whole list as a third option, 2 hides it.
 */
#include "shell/fmProcess.h"

#include "data/globals.h"
#include "data/texts.h"
#include "data/window_services.h"
#include "shell/process_captions.h"

void fmProcess::Form_Load() {
  // An earlier answer must never be taken for this one.
  gintProcessChoice = 0;
  optProcess(0).setCaption(fctCurrentRecipeCaption(fctGetText(2016), gstrProcessRecipeName));
  optProcess(1).setCaption(fctBasketCaption(fctGetText(1283), glngBasketCount));
  optProcess(1).setEnabled(glngBasketCount != 0);
  optProcess(2).setCaption("the &list of recipes");
  if (gintProcessRequest == 1) {
    setCaption(fctGetText(1284));
    fraProcess.setCaption(fctGetText(1285) + "...");
    optProcess(2).setVisible(true);
  } else if (gintProcessRequest == 2) {
    setCaption(fctGetText(1286));
    fraProcess.setCaption(fctGetText(1287) + "...");
    optProcess(2).setVisible(false);
  }
  // Fitting comes after the captions it measures and before the centring, which depends on the
  // final width.
  subFitCaptions();
  subCenterForm(*this);
}

void fmProcess::cmdOK_Click() {
  // The option index plus one is the answer, which keeps 0 free for cancelled.
  for (int i = 0; i < 3; ++i)
    if (optProcess(i).Value()) gintProcessChoice = i + 1;
  subClose();
}

void fmProcess::cmdCancel_Click() {
  gintProcessChoice = 0;
  subClose();
}

void fmProcess::subClose() {
  Unload();
  vb::release<fmProcess>();
}
