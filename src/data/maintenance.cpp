#include "data/maintenance.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "data/app_title.h"
#include "data/connection.h"
#include "data/globals.h"
#include "data/recipe_references.h"
#include "data/texts.h"
#include "data/transaction.h"
#include "data/window_hooks.h"
#include "platform/files/replace_file.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/runtime.h"
#include "platform/jet/dao.h"
#include "platform/vb/onerror.h"

namespace {

// Closes the database as both routines begin.
void closeForMaintenance(const std::string& status) {
  vb::Screen.setMousePointer(vb::vbHourglass);
  windowHooks().setStatusText(status + "...");
  subCloseRecipeFile();
  gblnDatabaseOpen = false;
}

// The failure in panel 1 and in a message with the engine's reason.
bool failed(const std::string& message, const std::string& detail) {
  windowHooks().setStatusText(message);
  vb::Screen.setMousePointer(vb::vbDefault);
  vb::MsgBox(detail.empty() ? message : message + "\r\n\r\n" + detail, vb::vbExclamation, AppTitle);
  return false;
}

bool succeeded(const std::string& status) {
  windowHooks().setStatusText(status);
  vb::Screen.setMousePointer(vb::vbDefault);
  return true;
}

// The copy must be whole on disk before it replaces the file.
void syncFile(const std::string& path) {
  if (!files::syncFile(path)) throw vb::Error(vb::err::PathFileAccessError, "Cannot write " + path);
}

// A recipe whose chef row is gone is out of every search's reach: it gets
// chef 0 again. The database is left closed, as the repair leaves it.
void mendChefs(const std::string& file) {
  gdbRecipes = jet::DBEngine::OpenDatabase(file);
  try {
    inTransaction([] { fctGiveChefZeroToChefless(); });
  } catch (...) {
    subCloseRecipeFile();
    throw;
  }
  subCloseRecipeFile();
}

// The file system's refusals as errors of the routine, with the file named.
void removeFile(const std::string& path) {
  std::error_code ec;
  if (std::filesystem::remove(path, ec); ec)
    throw vb::Error(vb::err::PathFileAccessError, "Cannot delete " + path + " (" + ec.message() + ")");
}

void renameFile(const std::string& from, const std::string& to) {
  std::error_code ec;
  if (std::filesystem::rename(from, to, ec); ec)
    throw vb::Error(vb::err::PathFileAccessError, "Cannot rename " + from + " to " + to + " (" + ec.message() + ")");
}

}  // namespace

bool fctRepairDatabase() {
  closeForMaintenance(fctGetText(1395));
  try {
    const std::string file = gstrDatabasePath + gstrDatabaseName;
    jet::DBEngine::RepairDatabase(file);
    mendChefs(file);
  } catch (const std::exception& e) {
    return failed(fctGetText(9000), e.what());
  }
  return succeeded(fctGetText(1396));
}

bool fctCompactDatabase() {
  closeForMaintenance(fctGetText(1370));
  if (gstrDatabasePath.empty() || gstrDatabaseName.empty()) return failed(fctGetText(9001), "");
  // A database reached through a link is compacted where the link points:
  // the link stays, and every later change still reaches the file it names.
  const std::string original = files::linkTarget(gstrDatabasePath + gstrDatabaseName);
  if (original.empty()) return failed(fctGetText(9001), "Cannot follow the link " + gstrDatabasePath + gstrDatabaseName);
  const std::string copy = original + "_New.cmc";
  bool held = false;
  try {
    // From here until the copy has replaced the file no other instance may
    // have it open and no other program may write to it: a transaction
    // committed meanwhile would be lost with the old file. A writer still on
    // the old file after the rename is refused by SQLite.
    auto hold = jet::DBEngine::HoldForMaintenance(original);
    held = true;
    // A copy left by a compact that was killed midway (a link of that name
    // goes, not the file it names).
    removeFile(copy);
    // The copy is as private as the file from its creation on.
    jet::DBEngine::CompactDatabase(original, copy, jet::dbLangGeneral);
    syncFile(copy);
    // rename() replaces the original in one step: there is always a whole
    // database under the original name.
    renameFile(copy, original);
    files::syncFolder(std::filesystem::path(original).parent_path().string());
  } catch (const std::exception& e) {
    // Without the hold the copy may be another process's compact at work.
    std::error_code ignored;
    if (held) std::filesystem::remove(copy, ignored);
    return failed(fctGetText(9001), e.what());
  }
  return succeeded(fctGetText(1226));
}
