/*
 * Sets up and clears away what the shell's window tests run in. SetUp builds the folders, the
 * catalogue and the settings file and installs the recording recipe window and two printers; a
 * test then makes a database and starts the main window, in that order. TearDown releases the
 * windows before it closes the database and removes the hooks.
 */
#include "shell_env.h"

#include <filesystem>
#include <fstream>

#include "data/connection.h"
#include "data/globals.h"
#include "data/texts.h"
#include "data/window_hooks.h"
#include "platform/forms/render.h"
#include "platform/jet/dao.h"
#include "platform/settings/registry.h"
#include "platform/text/text_server.h"
#include "shell/fmMain.h"
#include "shell/printer_devices.h"
#include "shell/resources.h"

namespace {

// The shell's own texts, until the catalogue holds them.
const char* const ShellTexts =
    "9000\tThe database could not be repaired.\tT9000\tT9000\n"
    "9001\tThe database could not be compacted.\tT9001\tT9001\n"
    "9100\tCopyright \xC2\xA9 1999 HLX Software. All rights reserved.\tT9100\tT9100\n"
    "9101\tThe Cookvault web site\tT9101\tT9101\n"
    "9102\tSome options could not be shown.\tT9102\tT9102\n"
    "9103\tThe options could not all be saved.\tT9103\tT9103\n";

// Adds a shell text only if its number does not already begin a line of the catalogue, so an entry
// that is already there wins.
std::string catalogueWithShellTexts() {
  std::string content = testing_support::TempFolder::read(testing_support::sourceDir() + "/resources/texts/texts.tsv");
  // Without this line break the first added text would run on from the last catalogue entry.
  if (!content.empty() && content.back() != '\n') content += '\n';
  std::string line;
  for (const char* p = ShellTexts; *p; ++p) {
    line += *p;
    // A text is handled only when its line break is reached, so each entry in ShellTexts has to
    // end with one.
    if (*p != '\n') continue;
    const std::string number = line.substr(0, line.find('\t'));
    if (content.find("\n" + number + "\t") == std::string::npos) content += line;
    line.clear();
  }
  return content;
}

}  // namespace

void RecordingRecipeWindow::showRecipeWindow() {
  calls.push_back("show");
  gblnRecipeWindowOpen = true;
  vb::Screen.setMousePointer(vb::vbDefault);
}

void RecordingRecipeWindow::unloadRecipeWindow() {
  calls.push_back("unload");
  // The call is recorded even when the window is not open, but the database is closed only on the
  // unload of an open window.
  if (!gblnRecipeWindowOpen) return;
  gblnRecipeWindowOpen = false;
  if (gblnDatabaseOpen) subCloseDatabase();
}

void RecordingRecipeWindow::subTlBarOptions() {
  calls.push_back("options");
  vb::form<fmMain>().mnuShowOption_Click();
}

void ShellTest::SetUp() {
  program = temp.path().string() + "/program/";
  data = temp.path().string() + "/data/";
  std::filesystem::create_directories(program + "Inbox");
  std::filesystem::create_directories(data);
  // Without the recursive option this copies only the files directly in the help folder. The
  // program folder must already exist.
  std::filesystem::copy(testing_support::sourceDir() + "/resources/help", program + "help");
  fixtures::createTinyNutrientDatabase(program + "Cvs_Nut.mdb");
  text::TextServer::useCatalogueFile(temp.write("texts.tsv", catalogueWithShellTexts()));
  writeSettings();
  setRecipeWindowHooks(&recipeWindow);
  vb::setResourceFolder(fctResourceFolder());
  setPrinterSource([] { return std::vector<sys::PrinterInfo>{{"Laser", "Office", true}, {"Inkjet", "", false}}; });
  gblnDatabaseOpen = false;
  gblnRecipeWindowOpen = false;
}

void ShellTest::TearDown() {
  // The windows go first, while the database and the hooks they may use are still in place.
  vb::releaseAll();
  vb::resetEnded();
  gdbRecipes.Close();
  gdbRecipes = jet::Database();
  gblnDatabaseOpen = false;
  // recipeWindow belongs to the test object, so the pointer to it must not outlive the test.
  setRecipeWindowHooks(nullptr);
  setWindowHooks(nullptr);
  setPrinterSource(nullptr);
  settings::useSettingsFile("");
}

// The file is written whole on each call. The extra text follows the [Path] section, so it needs a
// section line of its own unless its values belong to [Path].
void ShellTest::writeSettings(const std::string& extra) {
  settings::useSettingsFile(temp.write("Cookvault.ini", "[Path]\nProgram=" + program + "\nDatabase=" + data +
                                                            "\nDatabaseName=Recipes.cmc\n" + extra));
}

std::string ShellTest::makeRecipes(schema::Version version, const std::string& name, long recipes) {
  auto db = fixtures::createRecipeDatabase(data + name, version);
  if (recipes > 0) fixtures::addRecipes(db, recipes);
  // Closed here so that the program opens the file itself at start-up.
  db.Close();
  return data + name;
}

void ShellTest::startProgram() { vb::form<fmMain>(); }

void ShellTest::screenshot(vb::Form& form, const std::string& name) {
  const char* build = std::getenv("COOKVAULT_BUILD_DIR");
  // An unset or empty variable falls back to the current folder.
  const std::string folder = std::string(build && *build ? build : ".") + "/screens/";
  EXPECT_TRUE(vb::renderToPng(form, folder + name + ".png")) << name;
}

std::string ShellTest::text(long number) const { return fctGetText(number); }

// Needs the program's database to be open and the query to return at least one row, as Count(*)
// does.
vb::Variant ShellTest::scalar(const std::string& sql) const {
  auto rs = gdbRecipes.OpenRecordset(sql, jet::dbOpenSnapshot);
  rs.MoveFirst();
  return rs.Fields(0).Value();
}
