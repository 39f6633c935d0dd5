/*
 * Prepares the window that mails the selected recipes and clears up after it. Loading fills the
 * texts, registers the two picture styles, loads the recipe list and attaches the mail engine.
 * Each loaded grid row then has its picture name replaced by a mark, and unloading removes the
 * export file and lets go of the engine.
 */
#include "exchange/fmMailer.h"

#include <cmath>
#include <exception>
#include <filesystem>

#include "data/globals.h"
#include "data/photo_files.h"
#include "data/texts.h"
#include "data/window_services.h"
#include "exchange/exchange_state.h"
#include "exchange/mail_engine.h"
#include "exchange/mail_status.h"
#include "exchange/pass_over.h"
#include "platform/vb/strings.h"

namespace {

// The grid code addresses these fields by position: 0 is Code, 1 is Name and 2 is Picture, so
// their order must not change.
const char* const BasketSql = "SELECT Code, Name, Picture FROM Recipe WHERE Selected = Yes ORDER BY Recipe.Name";

#ifndef COOKVAULT_EXCHANGE_RESOURCES
#define COOKVAULT_EXCHANGE_RESOURCES "."
#endif

void addPictureStyle(vb::DataGrid& grid, const std::string& name, const std::string& file) {
  vb::StyleSet& style = grid.addStyleSet(name);
  style.Picture = vb::LoadPicture(std::string(COOKVAULT_EXCHANGE_RESOURCES) + "/" + file);
}

}  // namespace

void fmMailer::Form_Load() {
  subCenterForm(*this);
  setCaption(fctGetText(1377));
  fraRecipes.setCaption(fctGetText(1183));
  fraEmail.setCaption(fctGetText(1184));
  fraOptions.setCaption(fctGetText(1185));
  optSendAs(0).setCaption(fctGetText(1186));
  optSendAs(1).setCaption(fctGetText(1187));
  lbOptionInfo.setCaption(fctGetText(1188) + fctGetText(1189));
  lTo.setCaption(fctGetText(1190));
  lSubject.setCaption(fctGetText(1191));
  lMessage.setCaption(fctGetText(1192));
  fraPicture.setCaption(fctGetText(1193));
  chkPicture.setCaption(fctGetText(1194));
  // The pictures go along unless the user says otherwise.
  chkPicture.setValue(vb::vbChecked);
  cmdSend.setCaption(fctGetText(1195));
  cmdHelp.setCaption(fctGetText(1031));
  cmdExit.setCaption(fctGetText(1012));
  mExport.mblnExportError = false;
  // Two separate calls, so that trouble with one picture does not keep the other style from being
  // added. ssList_RowLoaded falls back to text when a style is missing.
  fctPassOver([&] { addPictureStyle(ssList, "CellStyleYes", "picture_yes.png"); });
  fctPassOver([&] { addPictureStyle(ssList, "CellStyleNo", "picture_no.png"); });
  dataList.setDatabaseName(gstrDatabasePath + gstrDatabaseName);
  dataList.setRecordSource(BasketSql);
  // The styles are registered before this load because ssList_RowLoaded looks them up by name.
  dataList.Refresh();
  seeAttach(1, 0);
  subShowEngineVersion();
  setHelpContextID(41);
  cmdSend.setHelpContextID(41);
  cmdHelp.setHelpContextID(41);
}

void fmMailer::ssList_InitColumnProps() {
  // The abs keeps the width from going negative in a grid narrower than 250: a width of 200 gives
  // 50.
  const double width = std::abs(ssList.Width() - 250);
  ssList.Columns(0).setVisible(false);
  ssList.Columns(1).setWidth(width * 0.85);
  ssList.Columns(1).setCaption(fctGetText(2019));
  ssList.Columns(2).setWidth(width * 0.15);
  ssList.Columns(2).setCaption(fctGetText(1193));
  ssList.Columns(2).setAlignment(vb::ssCaptionAlignmentCenter);
}

void fmMailer::ssList_RowLoaded(const vb::Bookmark&) {
  // Read before anything else, because the cell's text is cleared or replaced below and the file
  // name is then gone from the grid.
  const std::string picture = vb::Trim(ssList.Columns(2).Text());
  // Marked when its picture file is there to send.
  const bool exists = !fctPhotoToSend(picture).empty();
  try {
    // A missing style is raised as an exception so that it takes the same path as a failing cell
    // call: the cell shows a text instead of a picture.
    if (!ssList.findStyleSet(exists ? "CellStyleYes" : "CellStyleNo")) throw std::runtime_error("no style");
    ssList.Columns(2).setCellStyleSet(exists ? "CellStyleYes" : "CellStyleNo");
    ssList.Columns(2).setText("");
  } catch (const std::exception&) {
    ssList.Columns(2).setText(fctGetText(1204));
  }
}

void fmMailer::optSendAs_Click(int) {
  // The second option puts the number of listed recipes in the subject, "[3]" for three rows; the
  // first leaves the subject empty.
  if (optSendAs(1).Value())
    eSubject.setCaption(fctGetText(1207) + "[" + std::to_string(ssList.Rows()) + "]");
  else
    eSubject.setCaption("");
}

void fmMailer::cmdHelp_Click() {
  setHelpContextID(41);
  vb::helpKey(41);
}

void fmMailer::cmdExit_Click() {
  Unload();
  vb::release<fmMailer>();
}

void fmMailer::Form_Unload(int&) {
  // A file that cannot be removed stays in the outbox; the next export of
  // that name replaces it.
  std::error_code ignored;
  // The name is empty when no export was made, and then there is nothing to remove. The error code
  // overload keeps a failed removal from throwing, so the engine is still closed and released
  // below.
  if (!mExport.mstrExportFileName.empty()) std::filesystem::remove(mExport.fctExportPath(), ignored);
  subSetMailStatus(fctGetText(1203));
  vb::Screen.setMousePointer(vb::vbHourglass);
  seeClose(glngSeeChannel);
  // Balances the seeAttach of Form_Load.
  seeRelease();
  vb::Screen.setMousePointer(vb::vbDefault);
  subSetMailStatus("");
}
