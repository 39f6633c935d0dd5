#pragma once
// The splash window of the start-up, with its progress bar.

#include "platform/forms/forms.h"

class fmSplash : public vb::Form {
 public:
  vb::Image imgSplash{this, "imgSplash"};
  vb::Label lbStatus{this, "lbStatus"};
  vb::Shape shpBarFrame{this, "shpBarFrame"};
  // The progress bar: full width 4175 twips.
  vb::Shape rctStatusBar{this, "rctStatusBar"};
  vb::ControlArray<vb::Label> Label2{this, "Label2"};

 protected:
  void design() override;
  void Form_Load() override;
  void Form_Click() override;
};
