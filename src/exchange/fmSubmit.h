#pragma once
// The submission dialog: asks whether to submit the current recipe to the
// maker's recipe exchange, shows the terms, takes and saves the submitter's
// identity and sends the recipe.

#include "platform/forms/forms.h"

class fmSubmit : public vb::Form {
 public:
  vb::Frame fraIntro{this, "fraIntro"};
  vb::Label lbIntro{this, "lbIntro"};
  vb::Label lbAgreement{this, "lbAgreement"};
  vb::TextBox txAgreement{this, "txAgreement"};
  vb::Frame fraAddress{this, "fraAddress"};
  vb::Label lbName{this, "lbName"};
  vb::TextBox txName{this, "txName"};
  vb::Label lbAddress{this, "lbAddress"};
  vb::TextBox txAddress{this, "txAddress"};
  vb::Label lbCity{this, "lbCity"};
  vb::TextBox txCity{this, "txCity"};
  vb::Label lbCountry{this, "lbCountry"};
  vb::TextBox txCountry{this, "txCountry"};
  vb::Label lbOptional{this, "lbOptional"};
  vb::Label lbQuestion{this, "lbQuestion"};
  vb::CommandButton cmdYes{this, "cmdYes"};
  vb::CommandButton cmdNo{this, "cmdNo"};
  vb::Label lbSending{this, "lbSending"};

 protected:
  void design() override;
  void Form_Load() override;

 private:
  void cmdYes_Click();
  void cmdNo_Click();
  void txAgreement_GotFocus();
  void subClose();
  void subFitIntro();
};
