#pragma once
// The options window: quantity display, default language and chef, the
// language question, print style, margins and font, the mail account and
// sounds; program information and recipe counts per language.

#include <string>

#include "platform/forms/forms.h"
#include "shell/printer_devices.h"

class fmOption : public vb::Form {
 public:
  vb::TabStrip tbsOptions{this, "tbsOptions"};
  vb::ControlArray<vb::PictureBox> picOptions{this, "picOptions"};
  // Page 1: information and statistics.
  vb::Frame fraInfo{this, "fraInfo"};
  vb::Label lbProgram{this, "lbProgram"};
  vb::Label lbProgramVar{this, "lbProgramVar"};
  vb::Frame fraStat{this, "fraStat"};
  vb::CommandButton cmdUpdateStats{this, "cmdUpdateStats"};
  vb::Data dataStat{this, "dataStat"};
  vb::DataGrid ssStat{this, "ssStat"};
  // Page 2: user.
  vb::Frame fraUser{this, "fraUser"};
  vb::Label lbChef{this, "lbChef"};
  vb::Data dataChef{this, "dataChef"};
  vb::DataCombo sscmbChef{this, "sscmbChef"};
  vb::CommandButton cmdChef{this, "cmdChef"};
  vb::Label lbLanguageRecipe{this, "lbLanguageRecipe"};
  vb::Data dataLangue{this, "dataLangue"};
  vb::DataCombo sscmbLang{this, "sscmbLang"};
  vb::CheckBox chkLanguageAsk{this, "chkLanguageAsk"};
  vb::Frame fraQty{this, "fraQty"};
  vb::ControlArray<vb::OptionButton> optQty{this, "optQty"};
  vb::Label lbQtySample{this, "lbQtySample"};
  vb::Label lbQty1{this, "lbQty1"};
  vb::Label lbQty2{this, "lbQty2"};
  vb::Label lbQty3{this, "lbQty3"};
  vb::Label lbQty4{this, "lbQty4"};
  // Page 3: printing.
  vb::Frame fraStyle{this, "fraStyle"};
  vb::CheckBox chkPrintNutritionFacts{this, "chkPrintNutritionFacts"};
  vb::Label Label1{this, "Label1"};
  vb::ComboBox cmbStyleRecipe{this, "cmbStyleRecipe"};
  vb::Label lbStyleRecipeList{this, "lbStyleRecipeList"};
  vb::ComboBox cmbStyleRecipeList{this, "cmbStyleRecipeList"};
  vb::Frame fraMargin{this, "fraMargin"};
  vb::ControlArray<vb::Label> lbMargin{this, "lbMargin"};
  vb::ControlArray<vb::TextBox> txMargin{this, "txMargin"};
  vb::ControlArray<vb::Label> lbMm{this, "lbMm"};
  vb::Frame fraFont{this, "fraFont"};
  vb::Label LbPrinter{this, "LbPrinter"};
  vb::ComboBox CmbPrinter{this, "CmbPrinter"};
  vb::Label lbFont{this, "lbFont"};
  vb::ComboBox cmbFont{this, "cmbFont"};
  // Page 4: e-mail.
  vb::Frame fraEmail{this, "fraEmail"};
  vb::Label lbSmtp{this, "lbSmtp"};
  vb::TextBox txSmtp{this, "txSmtp"};
  vb::Label lbPOP{this, "lbPOP"};
  vb::TextBox txPOP{this, "txPOP"};
  vb::Label lbUser{this, "lbUser"};
  vb::TextBox txUser{this, "txUser"};
  vb::Label lbPassword{this, "lbPassword"};
  vb::TextBox txPassword{this, "txPassword"};
  vb::Label lbSenderEmail{this, "lbSenderEmail"};
  vb::TextBox txSenderEmail{this, "txSenderEmail"};
  // Page 5: sound.
  vb::Frame fraSound{this, "fraSound"};
  vb::CheckBox chkSound{this, "chkSound"};
  // Beside the pages.
  vb::Frame fraOpt2{this, "fraOpt2"};
  vb::Label lbNA{this, "lbNA"};
  vb::Label lbUserName{this, "lbUserName"};
  vb::Label lbPc{this, "lbPc"};
  vb::Label lbPcName{this, "lbPcName"};
  vb::CommandButton cmdOK{this, "cmdOK"};
  vb::CommandButton cmdCancel{this, "cmdCancel"};
  vb::CommandButton cmdApply{this, "cmdApply"};
  vb::CommandButton cmdHelp{this, "cmdHelp"};

  // The printers' devices and ports (the window's print control).
  PrintDevices vsPrinter1;

  // Index of the font list entry named FontNm (case-sensitive), else 0.
  long fctGetFontIndex(std::string& FontNm);
  bool fctFillPrinterList();
  bool fctSplitPrinterEntry(const std::string& entry, std::string& device, std::string& port);
  bool fctFillFontList();

 protected:
  void design() override;
  void Form_Load() override;
  void Form_KeyDown(int& KeyCode, int Shift) override;

 private:
  void tbsOptions_Click();
  void optQty_Click(int Index);
  void cmbStyleRecipe_Click();
  void txMargin_KeyPress(int Index, int& KeyAscii);
  void txMargin_Validate(int Index, bool& Cancel);
  void cmdChef_Click();
  void cmdUpdateStats_Click();
  void CmbPrinter_Click();
  void sscmbChef_InitColumnProps();
  void sscmbLang_InitColumnProps();
  void ssStat_InitColumnProps();
  void ssStat_RowLoaded(const vb::Bookmark& Bookmark);
  void cmdHelp_Click();
  void cmdApply_Click();
  void cmdOK_Click();
  void cmdCancel_Click();

  void subLoadControls();
  void subBindLists();
  // Apply; false when an error kept it from finishing (already reported).
  bool fctApply();
  // Adds the saved default chef to the chefs when none has its name; a
  // refusal is told.
  void subAddSavedChef();
  void subClose();

  bool mblnFontsLoaded = false;
};

// Messages of the options window's own failures.
inline constexpr long TextOptionsLoadFailed = 9102;
inline constexpr long TextOptionsSaveFailed = 9103;
inline constexpr long TextDefaultChefNotAdded = 9715;
