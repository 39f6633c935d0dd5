#pragma once
// The database chooser: folder, file list and name box for a *.cmc file.

#include "platform/forms/forms.h"

class fmDirec : public vb::Form {
 public:
  vb::Label lbFilename{this, "lbFilename"};
  vb::TextBox txDbName{this, "txDbName"};
  vb::FileListBox fileMDB{this, "fileMDB"};
  vb::Label lbDirectory{this, "lbDirectory"};
  vb::Label lbPath{this, "lbPath"};
  vb::DirListBox Dir1{this, "Dir1"};
  vb::DriveListBox Drive1{this, "Drive1"};
  vb::CommandButton cmdOK{this, "cmdOK"};
  vb::CommandButton cmdCancel{this, "cmdCancel"};
  vb::CommandButton cmdHelp{this, "cmdHelp"};

 protected:
  void design() override;
  void Form_Load() override;

 private:
  void cmdOK_Click();
  void cmdCancel_Click();
  void cmdHelp_Click();
  void Dir1_Change();
  void Dir1_KeyPress(int& KeyAscii);
  void Drive1_Change();
  void fileMDB_Click();
  void fileMDB_DblClick();
  void subClose();
  // Makes the folder the folder list's current one; false when it cannot.
  bool fctShowFolder(const std::string& folder);

  // The load shows the database's drive without moving the folder list.
  bool mblnLoading = false;
};
