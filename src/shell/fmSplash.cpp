/*
 * Centres the splash as it loads, sets its status text and unloads it on a click.
 */
#include "shell/fmSplash.h"

#include "data/texts.h"
#include "data/window_services.h"

void fmSplash::Form_Load() {
  subCenterForm(*this);
  lbStatus.setCaption(fctGetText(2015) + "...");
}

void fmSplash::Form_Click() { Unload(); }
