#pragma once
// The picture chooser: a modal dialog over drives, folders and picture
// files, starting in the program's Photos folder. It hands the chosen full
// path back in gstrPicturePath, or gblnPictureCancel when cancelled.

#include <string>

#include "data/photo_files.h"  // PictureFilePattern: the files the list shows
#include "platform/forms/forms.h"

class fmPicture : public vb::Form {
 public:
  vb::Label lbFilename{this, "lbFilename"};
  vb::TextBox txDbName{this, "txDbName"};
  vb::FileListBox fileMDB{this, "fileMDB"};
  vb::Label lbDirectory{this, "lbDirectory"};
  vb::Label lbPath{this, "lbPath"};
  vb::DirListBox Dir1{this, "Dir1"};
  vb::DriveListBox Drive1{this, "Drive1"};
  vb::Frame fraPreview{this, "fraPreview"};
  vb::Image imgPreview{this, "imgPreview"};
  vb::CommandButton cmdOK{this, "cmdOK"};
  vb::CommandButton cmdCancel{this, "cmdCancel"};
  vb::CommandButton cmdHelp{this, "cmdHelp"};

  void cmdOK_Click();
  void cmdCancel_Click();
  void cmdHelp_Click();

 protected:
  void design() override;
  void Form_Load() override;

 private:
  void Dir1_Change();
  void Drive1_Change();
  void fileMDB_Click();
  void fileMDB_DblClick();
  // The shown folder, ending in the separator.
  std::string folder() const;
};

