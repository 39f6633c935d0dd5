/*
 * Drives the import progress window from its first showing to the user's confirmation. It opens
 * with the bar visible and OK hidden; subShowImportCount swaps the two at the end.
 */
#include "exchange/fmImport.h"

#include <exception>

#include "data/texts.h"
#include "data/window_services.h"
#include "exchange/exchange_state.h"

void fmImport::Form_Load() {
  setCaption(fctGetText(1180));
  cmdOK.setCaption(fctGetText(1068));
  cmdOK.setVisible(false);
  prgbarImport.setVisible(true);
  subCenterForm(*this);
  lbImport.setCaption(fctGetText(1171) + "...");
  setHelpContextID(78);
}

void fmImport::cmdOK_Click() {
  // Reset only on confirmation, so imports that finish while the window is still open add up in
  // one total.
  glngImportCount = 0;
  Unload();
  vb::release<fmImport>();
}

void fmImport::subShowImportCount() {
  if (prgbarImport.Value() < prgbarImport.Max()) prgbarImport.setValue(prgbarImport.Max());
  lbImport.setCaption(std::to_string(glngImportCount) + " " + fctGetText(glngImportCount == 1 ? 1212 : 1213));
  prgbarImport.setVisible(false);
  prgbarImport.Refresh();
  cmdOK.setVisible(true);
}

bool fctShowImportWindow() {
  // Noted before vb::form, which loads the window itself; a window that was open earlier must
  // survive a refused show.
  const bool wasLoaded = vb::isLoaded<fmImport>();
  try {
    fmImport& f = vb::form<fmImport>();
    f.Show();
    f.Refresh();
    return true;
  } catch (const std::exception&) {
    // Not left loaded and hidden by a show that was refused.
    if (!wasLoaded) vb::release<fmImport>();
    return false;
  }
}
