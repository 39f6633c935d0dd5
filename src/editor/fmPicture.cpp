/*
 * Keeps the folder list, file list, name box and preview in step and turns the final choice into a
 * path. A folder change flows from Dir1 to lbPath and fileMDB, and a click on a file goes on to
 * txDbName and the preview. OK builds its result from txDbName and lbPath alone.
 */
#include "editor/fmPicture.h"

#include <filesystem>

#include "data/globals.h"
#include "data/texts.h"
#include "data/window_services.h"
#include "editor/fmEditRecipe.h"
#include "editor/picture_hand_over.h"
#include "platform/vb/onerror.h"
#include "platform/vb/strings.h"

void fmPicture::Form_Load() {
  subCenterForm(*this);
  setCaption(fctGetText(1270));
  fraPreview.setCaption(fctGetText(1271));
  lbFilename.setCaption(fctGetText(1272));
  lbDirectory.setCaption(fctGetText(1273));
  cmdOK.setCaption(fctGetText(1068));
  cmdCancel.setCaption(fctGetText(1064));
  cmdHelp.setCaption(fctGetText(1031));
  fileMDB.setPattern(PictureFilePattern);
  // Without a Photos folder the lists start in the program folder.
  if (!vb::resumeNext([&] { Dir1.setPath(gstrProgramPath + "Photos/"); }))
    vb::resumeNext([&] { Dir1.setPath(gstrProgramPath); });
  txDbName.setText(gstrPicturePath);
  vb::resumeNext([&] { imgPreview.setPicture(vb::LoadPicture(gstrProgramPath + "Photos/" + gstrPicturePath)); });
  fileMDB.setPath(Dir1.Path());
  lbPath.setCaption(Dir1.Path());
  vb::DoEvents();
  // Cleared at each load, so an earlier cancel does not linger.
  gblnPictureCancel = false;
  setHelpContextID(45);
}

std::string fmPicture::folder() const {
  const std::string& path = lbPath.Caption();
  return !path.empty() && path.back() == '/' ? path : path + "/";
}

void fmPicture::Dir1_Change() {
  lbPath.setCaption(Dir1.Path());
  fileMDB.setPath(Dir1.Path());
  txDbName.setText(fileMDB.FileName());
}

void fmPicture::Drive1_Change() {
  txDbName.setText("");
  // Remembered so that the drive box can be set back if the new drive cannot be read.
  const std::string before = Dir1.Path();
  // An unreadable drive leaves the lists where they were.
  if (!vb::resumeNext([&] { Dir1.setPath(Drive1.Drive()); })) vb::resumeNext([&] { Drive1.setDrive(before); });
}

void fmPicture::fileMDB_Click() {
  txDbName.setText(fileMDB.FileName());
  vb::resumeNext([&] { imgPreview.setPicture(vb::LoadPicture(folder() + txDbName.Text())); });
}

void fmPicture::fileMDB_DblClick() {
  // Must come first: it fills txDbName, which cmdOK_Click reads.
  fileMDB_Click();
  cmdOK_Click();
}

void fmPicture::cmdOK_Click() {
  vb::Screen.setMousePointer(vb::vbHourglass);
  // A full path in the box (typed, or the one chosen last) is taken as it
  // is; a name is one of the folder shown.
  const std::string typed = vb::Trim(txDbName.Text());
  std::string path;
  // With C:/Pics shown, a.jpg becomes C:/Pics/a.jpg, while D:/b.jpg is kept. An empty box leaves
  // the path empty, and OK then empties gstrPicturePath.
  if (std::filesystem::path(typed).is_absolute()) path = typed;
  else if (!lbPath.Caption().empty() && !typed.empty()) path = folder() + txDbName.Text();
  gstrPicturePath = vb::Trim(path);
  if (vb::isLoaded<fmEditRecipe>()) vb::form<fmEditRecipe>().imgDetails.setVisible(true);
  vb::Screen.setMousePointer(vb::vbDefault);
  Unload();
}

void fmPicture::cmdCancel_Click() {
  // gstrPicturePath keeps its value here, so this flag alone tells the caller of the cancel.
  gblnPictureCancel = true;
  Unload();
}

void fmPicture::cmdHelp_Click() {
  cmdHelp.setHelpContextID(45);
  vb::helpKey(45);
}
