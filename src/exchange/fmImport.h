#pragma once
// The import progress window: modeless, shows the progress of the inbox
// import and then the number of recipes taken in until the user confirms.

#include "platform/forms/forms.h"

class fmImport : public vb::Form {
 public:
  vb::Label lbImport{this, "lbImport"};
  vb::ProgressBar prgbarImport{this, "prgbarImport"};
  vb::CommandButton cmdOK{this, "cmdOK"};

  // The end of an import: glngImportCount with its word, the bar filled and
  // hidden, the OK button shown.
  void subShowImportCount();

 protected:
  void design() override;
  void Form_Load() override;

 private:
  void cmdOK_Click();
};

// Shows the window modeless at once; false when a modal window of the
// program refuses it.
bool fctShowImportWindow();
