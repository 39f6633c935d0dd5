#include "shell/fmDirec.h"

#include "data/app_title.h"
#include "data/connection.h"
#include "data/globals.h"
#include "data/settings.h"
#include "data/texts.h"
#include "data/window_services.h"
#include "platform/vb/onerror.h"
#include "platform/vb/strings.h"
#include "shell/typed_database_name.h"

namespace {

constexpr const char* NamePattern = "*.cmc";

// A folder as the folder list takes it: no trailing separator but for the root.
std::string folderOf(const std::string& path) {
  std::string f = path;
  while (f.size() > 1 && f.back() == '/') f.pop_back();
  return f;
}

}  // namespace

void fmDirec::Form_Load() {
  mblnLoading = true;
  vb::Screen.setMousePointer(vb::vbDefault);
  subCenterForm(*this);
  setCaption(fctGetText(1111));
  lbFilename.setCaption(fctGetText(1112));
  lbDirectory.setCaption(fctGetText(1113));
  cmdOK.setCaption(fctGetText(1068));
  cmdCancel.setCaption(fctGetText(1064));
  cmdHelp.setCaption(fctGetText(1031));

  try {
    if (gstrDatabasePath.empty()) throw vb::Error(76, "Path not found");
    Dir1.setPath(folderOf(gstrDatabasePath));
  } catch (const std::exception&) {
    Dir1.setPath(vb::CurDir());
  }
  txDbName.setText(gstrDatabaseName.empty() ? NamePattern : gstrDatabaseName);
  fileMDB.setPath(Dir1.Path());
  vb::resumeNext([this] { Drive1.setDrive(Dir1.Path()); });
  lbPath.setCaption(Dir1.Path());
  vb::DoEvents();
  setHelpContextID(2);
  mblnLoading = false;
}

void fmDirec::Dir1_Change() {
  lbPath.setCaption(Dir1.Path());
  fileMDB.setPath(Dir1.Path());
  txDbName.setText(fileMDB.FileName());
}

void fmDirec::Dir1_KeyPress(int& KeyAscii) {
  if (KeyAscii != 13) return;
  if (Dir1.ListIndex() != -1) Dir1.setPath(Dir1.List(Dir1.ListIndex()));
  KeyAscii = 0;  // Enter opens the folder, not the database
}

// A drive that cannot be read leaves the lists as they were.
void fmDirec::Drive1_Change() {
  if (mblnLoading) return;
  txDbName.setText("");
  vb::resumeNext([this] { Dir1.setPath(Drive1.Drive()); });
}

void fmDirec::fileMDB_Click() {
  const std::string name = fileMDB.FileName();
  if (vb::UCase(vb::Right(name, 4)) == ".CMC") txDbName.setText(name);
  else vb::MsgBox(fctGetText(1147), vb::vbExclamation, AppTitle);
}

void fmDirec::fileMDB_DblClick() { cmdOK_Click(); }

void fmDirec::cmdOK_Click() {
  std::string folder = lbPath.Caption();
  std::string name = txDbName.Text();
  // A name that holds a folder is taken as if chosen in the lists; a folder
  // alone is only shown there, and nothing is saved or opened.
  const TypedDatabaseName typed = fctSplitTypedName(vb::Trim(name), Dir1.Path());
  if (!typed.folder.empty()) {
    if (fctShowFolder(typed.folder)) {
      folder = lbPath.Caption();
      txDbName.setText(typed.fileName);
    } else {
      folder = typed.folder;  // not there: named below
    }
    name = typed.fileName;
    if (name.empty()) return;
  }
  if (folder.empty() || name.empty() || name == NamePattern) {
    subClose();
    return;
  }
  gstrDatabasePath = folder.back() == '/' ? folder : folder + "/";
  gstrDatabaseName = name;
  if (!fctSaveSetting("Path", "Database", gstrDatabasePath)) return;
  if (!fctSaveSetting("Path", "DatabaseName", gstrDatabaseName)) return;
  // The open says why it failed (a missing file, no database file, one that
  // cannot be written), once: a second box would only repeat it.
  fctOpenDatabase();
  subClose();
}

bool fmDirec::fctShowFolder(const std::string& folder) {
  try {
    Dir1.setPath(folder);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

void fmDirec::cmdCancel_Click() { subClose(); }

void fmDirec::cmdHelp_Click() {
  cmdHelp.setHelpContextID(2);
  vb::helpKey(2);
}

void fmDirec::subClose() {
  Unload();
  vb::release<fmDirec>();
}
