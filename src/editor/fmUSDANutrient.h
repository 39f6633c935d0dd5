#pragma once
// The USDA food link dialog: finds foods of the nutrient tables by name and
// links the editor's current nutrient line to a food, a measure of it and
// the number of such measures in the whole recipe.

#include <string>

#include "platform/forms/forms.h"

class fmUSDANutrient : public vb::Form {
 public:
  vb::Frame Frame1{this, "Frame1"};
  vb::Label Label3{this, "Label3"};
  vb::CommandButton cmdInstr{this, "cmdInstr"};
  vb::Label Label1{this, "Label1"};
  vb::TextBox txSearch{this, "txSearch"};
  vb::CommandButton cmdSearch{this, "cmdSearch"};
  vb::CommandButton cmdCancel{this, "cmdCancel"};
  vb::CommandButton cmdHelp{this, "cmdHelp"};
  vb::Data dataNut{this, "dataNut"};
  vb::DataGrid ssNut{this, "ssNut"};
  vb::Frame fraWeight{this, "fraWeight"};
  vb::Label Label2{this, "Label2"};
  vb::TextBox txWeight{this, "txWeight"};
  vb::Data dataNutUnit{this, "dataNutUnit"};
  vb::DataCombo sscmbNutUnit{this, "sscmbNutUnit"};
  vb::CommandButton cmdLink{this, "cmdLink"};
  vb::ControlArray<vb::Label> lbInstrNumber{this, "lbInstrNumber"};
  vb::ControlArray<vb::Label> lbInstr{this, "lbInstr"};

  void subCenter();
  void cmdSearch_Click();
  void cmdLink_Click();
  void cmdInstr_Click();
  void cmdCancel_Click();
  void cmdHelp_Click();
  void ssNut_Click();

 protected:
  void design() override;
  void Form_Load() override;
  void Form_Resize() override;
  void Form_Activate() override;

 private:
  bool mblnShownOnce = false;
  // The linked number of measures the box was given, and how it shows it.
  double mStoredMeasures = 0;
  std::string mShownMeasures;
  void txSearch_KeyPress(int& KeyAscii);
  void ssNut_RowColChange(const vb::Bookmark& LastRow, int LastCol);
  void ssNut_InitColumnProps();
  void sscmbNutUnit_InitColumnProps();
  void sscmbNutUnit_RowLoaded(const vb::Bookmark& Bookmark);
  void subApplyInstructions();
};

// A measure as the lists show it: "1 cup" becomes "cup".
std::string fctShortMeasure(const std::string& description);
