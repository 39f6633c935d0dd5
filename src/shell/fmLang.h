#pragma once
// The language dialog for a new recipe. The answer is glngRecipeLanguage;
// Cancel (and the close box) answers the default language.

#include "platform/forms/forms.h"

class fmLang : public vb::Form {
 public:
  vb::Label lbLanguage{this, "lbLanguage"};
  vb::Data dataLangue{this, "dataLangue"};
  vb::DataCombo sscmbLang{this, "sscmbLang"};
  vb::CheckBox chkShow{this, "chkShow"};
  vb::CommandButton cmdOK{this, "cmdOK"};
  vb::CommandButton cmdCancel{this, "cmdCancel"};
  vb::CommandButton cmdHelp{this, "cmdHelp"};

 protected:
  void design() override;
  void Form_Load() override;

 private:
  void sscmbLang_InitColumnProps();
  void cmdOK_Click();
  void cmdCancel_Click();
  void cmdHelp_Click();
  void subClose();
};
