#include "data/connection.h"

#include <array>
#include <filesystem>

#include "data/app_title.h"
#include "data/globals.h"
#include "data/helper_indexes.h"
#include "data/texts.h"
#include "data/upgrade.h"
#include "data/window_hooks.h"
#include "data/window_services.h"
#include "data/workgroup.h"
#include "platform/forms/msgbox.h"
#include "platform/forms/runtime.h"
#include "platform/jet/dao.h"
#include "platform/vb/onerror.h"
#include "platform/vb/strings.h"

namespace {

constexpr const char* kNoDatabase = "There is no database opened. Please open a database first.";
constexpr const char* kNoNutrients =
    "The nutrient database is not available. You will not be able to access nutrient information.";

// What the main window shows while no database is open.
void showClosed() {
  windowHooks().setDatabasePanel("", "");
  windowHooks().enableCloseMenu(false);
  gblnDatabaseOpen = false;
}

// Why the last fctOpenWorkspace failed, as the engine put it ("" for a
// name that is no file name).
std::string openFailure;

std::string withReason(const std::string& message, const std::string& reason) {
  return reason.empty() ? message : message + "\r\n\r\n" + reason;
}

// Why the nutrient tables could not be linked, from the error of the last
// link: a recipe database that could not be written is no missing nutrient
// database.
std::string nutrientsMissing() {
  switch (vb::Err().Number) {
    case jet::err::DiskFull: return fctGetText(9010);
    case jet::err::ChangeLeftUnfinished:
      return withReason(kNoNutrients, fctGetText(9011) + "\r\n" + gstrProgramPath + NutrientDatabaseName);
    default: return kNoNutrients;
  }
}

}  // namespace

bool fctOpenDatabase() {
  // A database still open is closed before another one is opened.
  if (gblnDatabaseOpen || gdbRecipes.isOpen()) subCloseDatabase();

  // The name is trimmed before the file is looked for, so " Recipes.cmc "
  // finds Recipes.cmc.
  gstrDatabaseName = vb::Trim(gstrDatabaseName);
  // Whatever else is there (a folder, a pipe) goes on to the engine, which
  // says what it is: only a name with nothing behind it is missing.
  const std::string file = gstrDatabasePath + gstrDatabaseName;
  std::error_code ec;
  if (!fctFileExists(file) && (gstrDatabasePath.empty() || !std::filesystem::exists(file, ec))) {
    vb::MsgBox(file.empty() ? kNoDatabase : withReason(kNoDatabase, fctGetText(9020) + "\r\n" + file),
               vb::vbExclamation, AppTitle);
    return false;
  }
  if (!fctOpenWorkspace()) {
    vb::MsgBox(withReason(fctGetText(1146), openFailure), vb::vbExclamation, AppTitle);
    return false;
  }
  if (!fctCheckDatabaseVersion()) {
    vb::MsgBox(fctGetText(1211), vb::vbExclamation, AppTitle);
    subCloseRecipeFile();
    showClosed();
    return false;
  }
  subEnsureHelperIndexes(gdbRecipes);
  gblnNutrientDB = fctNutrientTablesPresent() || fctLinkNutrientTables();
  if (!gblnNutrientDB) vb::MsgBox(nutrientsMissing(), vb::vbExclamation, AppTitle);
  return true;
}

bool fctOpenWorkspace() {
  openFailure.clear();
  try {
    gstrDatabaseName = vb::Trim(gstrDatabaseName);
    jet::DBEngine::setSystemDB(gstrProgramPath + WorkgroupFileName);
    jet::DBEngine::setDefaultUser(WorkgroupUser);
    jet::DBEngine::setDefaultPassword(WorkgroupPassword);
    if (gstrDatabaseName == "*.cmc" || gstrDatabasePath.empty() || gstrDatabaseName.empty()) return false;
    gdbRecipes = jet::DBEngine::OpenDatabase(gstrDatabasePath + gstrDatabaseName, false, false);
    gblnDatabaseOpen = true;
    windowHooks().enableCloseMenu(true);
    windowHooks().setDatabasePanel(gstrDatabaseName, gstrDatabasePath + gstrDatabaseName);
    return true;
  } catch (const std::exception& e) {
    openFailure = e.what();
    windowHooks().setDatabasePanel(fctGetText(1368), fctGetText(1369));
    return false;
  }
}

bool fctNutrientTablesPresent() {
  try {
    auto rs = gdbRecipes.OpenRecordset("N_Item", jet::dbOpenSnapshot);
    rs.Close();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool fctLinkNutrientTables() {
  static const std::array<const char*, 5> tables = {"N_Details", "N_Item", "N_Measure", "N_Name", "N_Weight"};
  for (const char* table : tables) {
    if (!fctLinkTable(table, gstrProgramPath + NutrientDatabaseName)) return false;
  }
  return true;
}

bool fctLinkTable(const std::string& name, const std::string& path) {
  try {
    auto link = [&] {
      auto table = gdbRecipes.CreateTableDef(name);
      table.setConnect(";Database=" + path);
      table.setSourceTableName(name);
      return table;
    };
    try {
      gdbRecipes.TableDefs().Append(link());
    } catch (const vb::Error& e) {
      if (e.number() != jet::err::ObjectExists) throw;
      gdbRecipes.TableDefs().Delete(name);
      gdbRecipes.TableDefs().Append(link());
    }
    return true;
  } catch (...) {
    vb::recordError(std::current_exception());  // for the upgrade's message
    return false;
  }
}

// Whatever else of this process still has the file open (a window's data
// control, a recordset kept somewhere) is closed with it: a closed database
// leaves the file free for compact and repair.
void subCloseRecipeFile() {
  vb::resumeNext([] {
    const std::string file = gdbRecipes.Name();
    gdbRecipes.Close();
    if (!file.empty()) jet::DBEngine::CloseFile(file);
  });
}

void subCloseDatabase() {
  vb::Screen.setMousePointer(vb::vbHourglass);
  if (gblnRecipeWindowOpen) windowHooks().unloadRecipeWindows();
  subCloseRecipeFile();
  showClosed();
  vb::Screen.setMousePointer(vb::vbDefault);
}

bool fctUpdateLanguageUsed() {
  try {
    gdbRecipes.Execute("UPDATE Language SET Language.Used = No;");
    gdbRecipes.Execute("UPDATE Recipe LEFT JOIN Language ON Recipe.Language = Language.Code SET Language.Used = Yes;");
    gdbRecipes.Execute("UPDATE Language SET Language.Selected = No WHERE (((Language.Used)=No));");
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool fctUpdateCategoryUsed() {
  try {
    gdbRecipes.Execute(
        "UPDATE Language INNER JOIN Category ON Language.Code = Category.Language SET Category.Used = True  "
        "WHERE (((Language.Used)=True));");
    gdbRecipes.Execute(
        "UPDATE Language INNER JOIN Category ON Language.Code = Category.Language SET Category.Used = No  "
        "WHERE (((Language.Used)=NO));");
    return true;
  } catch (const std::exception&) {
    return false;
  }
}
