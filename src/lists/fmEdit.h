#pragma once
// The one-line name entry dialog. It reads and writes only gstrEditText
// (name_entry.h): the mode and current text in, the cleaned name out.

#include "platform/forms/forms.h"

class fmEdit : public vb::Form {
 public:
  vb::TextBox txEdit{this, "txEdit"};
  vb::CommandButton cmdOK{this, "cmdOK"};
  vb::CommandButton cmdCancel{this, "cmdCancel"};
  vb::CommandButton cmdHelp{this, "cmdHelp"};

 protected:
  void design() override;
  void Form_Load() override;

 private:
  void txEdit_KeyPress(int& KeyAscii);
  void cmdOK_Click();
  void cmdCancel_Click();
  void cmdHelp_Click();
  void subClose();

  // The list kind once the caption is set (the mode's tens digit).
  int mbytMode = 0;
};
