#pragma once
// The about box: title, version, the maker's address, copyright and
// disclaimer, the maker's web page and the system information tool.

#include <string>

#include "platform/forms/forms.h"

class fmAbout : public vb::Form {
 public:
  vb::Image imgLogo{this, "imgLogo"};
  vb::Label lblTitle{this, "lblTitle"};
  vb::Label lblVersion{this, "lblVersion"};
  vb::Label lbAddress{this, "lbAddress"};
  vb::Label lbCopyright{this, "lbCopyright"};
  vb::Label lblDisclaimer{this, "lblDisclaimer"};
  vb::Label lbURL{this, "lbURL"};
  vb::ControlArray<vb::Line> Line1{this, "Line1"};
  vb::CommandButton cmdSysInfo{this, "cmdSysInfo"};
  vb::CommandButton cmdOK{this, "cmdOK"};

  // Starts the system information tool, or says there is none.
  void StartSysInfo();

 protected:
  void design() override;
  void Form_Load() override;
  void Form_Unload(int& Cancel) override;
  void Form_MouseMove(int Button, int Shift, double X, double Y) override;

 private:
  void cmdOK_Click();
  void cmdSysInfo_Click();
  void lbURL_Click();
  void lbURL_MouseMove(int Button, int Shift, double X, double Y);
};

// The copyright text number; its "1999" stands for the current year.
inline constexpr long TextCopyright = 9100;
// The caption of the link to the maker's web page.
inline constexpr long TextWebSiteLink = 9101;

// The first system information tool found on the PATH, or "".
std::string fctFindSystemInfoTool();
