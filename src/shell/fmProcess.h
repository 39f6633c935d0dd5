#pragma once
// The scope dialog: the current recipe, the basket, or the recipe list.
// The answer is gintProcessChoice (0 = cancelled).

#include "platform/forms/forms.h"

class fmProcess : public vb::Form {
 public:
  vb::Frame fraProcess{this, "fraProcess"};
  vb::ControlArray<vb::OptionButton> optProcess{this, "optProcess"};
  vb::CommandButton cmdOK{this, "cmdOK"};
  vb::CommandButton cmdCancel{this, "cmdCancel"};

 protected:
  void design() override;
  void Form_Load() override;

 private:
  void cmdOK_Click();
  void cmdCancel_Click();
  void subClose();
  void subFitCaptions();
};
