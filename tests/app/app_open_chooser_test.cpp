// Database > Open database, driven with real clicks and keys: the folder
// list, the file list beside it, and a name typed into the name box.

#include <QListWidget>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "app_env.h"
#include "data/fixtures/fixtures.h"
#include "data/globals.h"
#include "data/settings.h"
#include "shell/fmDirec.h"
#include "shell/fmMain.h"
#include "user_input.h"

namespace {

namespace fs = std::filesystem;

// Beside the program folder: Family.cmc in the folder that holds it, and
// Archive/2023 below it (Archive holds nothing but 2023 and Old.cmc).
class OpenChooser : public AppFlow {
 protected:
  void SetUp() override {
    AppFlow::SetUp();
    parent = temp.path().string();
    makeDatabase(parent + "/Family.cmc", 3);
    fs::create_directories(program + "Archive/2023");
    makeDatabase(program + "Archive/Old.cmc", 2);
  }
  static void makeDatabase(const std::string& file, int recipes) {
    auto db = fixtures::createRecipeDatabase(file, schema::Version::V200);
    fixtures::addRecipes(db, recipes);
    db.Close();
  }
  // Shows the chooser from the menu; `act` ends it.
  static void openChooser(std::function<void(fmDirec&)> act) {
    user::whenModal<fmDirec>([act](fmDirec& d) {
      user::activate(d);
      act(d);
    });
    user::chooseMenu(vb::form<fmMain>().mnudbOpen);
    EXPECT_FALSE(vb::isLoaded<fmDirec>());
  }
  static QListWidget* listOf(vb::Control& c) { return qobject_cast<QListWidget*>(user::widgetOf(c)); }
  // The user double-clicks the folder of that name in the folder list.
  static void openFolder(fmDirec& d, const std::string& name) {
    QListWidget* list = listOf(d.Dir1);
    ASSERT_TRUE(list);
    const auto found = list->findItems(QString::fromStdString(name), Qt::MatchEndsWith);
    ASSERT_EQ(found.size(), 1) << name;
    list->scrollToItem(found[0]);
    user::doubleClickAt(list->viewport(), list->visualItemRect(found[0]).center());
  }
  // What the file list shows, and the .cmc files of the folder the label names.
  static std::vector<std::string> shownFiles(fmDirec& d) {
    std::vector<std::string> out;
    QListWidget* list = listOf(d.fileMDB);
    for (int i = 0; list && i < list->count(); ++i) out.push_back(list->item(i)->text().toStdString());
    return out;
  }
  static std::vector<std::string> databasesIn(const std::string& folder) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(folder))
      if (e.is_regular_file() && e.path().extension() == ".cmc") out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
  // Replaces the name box's text as a user does, then Return.
  static void typeName(fmDirec& d, const std::string& text) {
    user::click(d.txDbName);
    user::key(Qt::Key_Home);
    user::key(Qt::Key_End, Qt::ShiftModifier);
    user::type(text);
    user::key(Qt::Key_Return);
  }
  // Ends the program from its menu (when it runs) and starts it again on its
  // settings.
  bool restart() {
    if (vb::isLoaded<fmMain>()) vb::form<fmMain>().mnuExitProgram.click();
    vb::releaseAll();
    vb::resetEnded();
    return startProgram();
  }

  user::RealModalWindows modals;
  std::string parent;
};

// Fault: after a double-click on the parent folder and then on a folder
// with sub-folders, the file list kept the parent's names: it rebuilt its
// rows only when their number changed. Going up from a folder that is its
// parent's only sub-folder left the folder list's rows pointing at the
// entries they held before, so a double-click on that folder opened nothing.
TEST_F(OpenChooser, TheFileListShowsTheFolderTheLabelNames) {
  ASSERT_TRUE(startProgram());
  const std::string folder = program.substr(0, program.size() - 1);
  const std::string programName = fs::path(folder).filename().string();
  const std::string parentName = fs::path(parent).filename().string();
  const struct {
    std::string open, shown;
  } steps[] = {
      {parentName, parent},
      {programName, folder},  // as many .cmc files as the parent
      {"Archive", folder + "/Archive"},
      {"2023", folder + "/Archive/2023"},
      {"Archive", folder + "/Archive"},  // the same rows as in 2023
      {"2023", folder + "/Archive/2023"},
      {programName, folder},
  };
  openChooser([&](fmDirec& d) {
    EXPECT_EQ(shownFiles(d), databasesIn(folder));
    for (const auto& s : steps) {
      SCOPED_TRACE(s.open);
      openFolder(d, s.open);
      EXPECT_EQ(d.lbPath.Caption(), s.shown);
      EXPECT_EQ(shownFiles(d), databasesIn(d.lbPath.Caption()));
    }
    user::click(d.cmdCancel);
  });
  EXPECT_EQ(fctGetSetting("Path", "Database"), program);
}

// Fault: a name holding a folder was joined to the chooser's folder, so a
// file that cannot exist was looked for and its joined path saved. Each
// name opens Family.cmc, saves its folder and bare name, and the next start
// opens it again.
TEST_F(OpenChooser, ATypedNameWithOrWithoutAFolderOpensThatFile) {
  const struct {
    const char* what;
    bool fromParent;  // the chooser shows the parent folder first
    std::string typed;
  } cases[] = {
      {"bare", true, "Family.cmc"},
      {"absolute", false, parent + "/Family.cmc"},
      {"relative", false, "../Family.cmc"},
      {"relative through a sub-folder", false, " Archive/../../Family.cmc "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    writeSettings();
    ASSERT_TRUE(restart());
    ASSERT_EQ(gstrDatabaseName, "Recipes.cmc");
    openChooser([&](fmDirec& d) {
      if (c.fromParent) openFolder(d, fs::path(parent).filename().string());
      typeName(d, c.typed);
    });
    EXPECT_TRUE(gblnDatabaseOpen);
    EXPECT_EQ(count("Recipe"), 3);
    EXPECT_EQ(vb::form<fmMain>().sbStatusBar.Panels(2).ToolTipText(), parent + "/Family.cmc");
    EXPECT_EQ(fctGetSetting("Path", "Database"), parent + "/");
    EXPECT_EQ(fctGetSetting("Path", "DatabaseName"), "Family.cmc");
    ASSERT_TRUE(restart());
    EXPECT_TRUE(gblnDatabaseOpen);
    EXPECT_EQ(count("Recipe"), 3);
    EXPECT_EQ(gstrDatabasePath + gstrDatabaseName, parent + "/Family.cmc");
  }
}

// A typed name with no database behind it: the open says why, once (fault:
// a second box repeated that the database could not be opened), and the
// chooser closes. The missing file is named as missing; a pipe, which is
// there but no file, as no database file; a database cut short (fault: as
// a file of unknown format) as damaged, to be replaced by a backup copy; a
// text file as of unknown format. The settings name the file as typed with
// its folder, as for a bare name.
TEST_F(OpenChooser, ATypedNameWithNoDatabaseBehindItSaysWhy) {
  ASSERT_EQ(::mkfifo((program + "Pipe.cmc").c_str(), 0600), 0);
  const std::string family = testing_support::TempFolder::read(parent + "/Family.cmc");
  temp.write("program/Half.cmc", family.substr(0, family.size() / 2));
  temp.write("program/Notes.cmc", "Lentils, onions, cumin.\n");
  const std::string cannot = text(1146) + "\r\n\r\n";
  const struct {
    std::string typed, folder, name, why;
  } cases[] = {
      {"../Missing.cmc", parent + "/", "Missing.cmc",
       "There is no database opened. Please open a database first.\r\n\r\n" + text(9020) + "\r\n" + parent +
           "/Missing.cmc"},
      {program + "Pipe.cmc", program, "Pipe.cmc", cannot + "'" + program + "Pipe.cmc' is no regular file"},
      {program + "Half.cmc", program, "Half.cmc", cannot + "The database '" + program + "Half.cmc' is damaged"},
      {program + "Notes.cmc", program, "Notes.cmc", cannot + "Unrecognized database format '" + program + "Notes.cmc'."},
  };
  ASSERT_TRUE(startProgram());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::string before = c.name == "Half.cmc" ? testing_support::TempFolder::read(program + c.name) : "";
    fakes.msgbox.expect(vb::vbExclamation, c.why).containing();
    openChooser([&](fmDirec& d) { typeName(d, c.typed); });
    if (c.name == "Half.cmc") {
      EXPECT_NE(fakes.msgbox.log().back().prompt.find("Open a backup copy."), std::string::npos);
      EXPECT_EQ(testing_support::TempFolder::read(program + c.name), before);
    }
    EXPECT_TRUE(fakes.msgbox.done());
    EXPECT_FALSE(gblnDatabaseOpen);
    EXPECT_EQ(fctGetSetting("Path", "Database"), c.folder);
    EXPECT_EQ(fctGetSetting("Path", "DatabaseName"), c.name);
  }
}

// Fault: a folder typed without a final "/" was opened as a database: two
// messages, the chooser closed with nothing open, and the settings named
// the folder, so the next start failed again. A typed folder, with or
// without the separator, moves the lists there and saves nothing; a name
// typed next is taken in that folder.
TEST_F(OpenChooser, ATypedFolderIsShownInTheLists) {
  const std::string folder = program.substr(0, program.size() - 1);
  const struct {
    std::string typed, shown, then;
  } cases[] = {
      {"Archive", folder + "/Archive", "Old.cmc"},
      {"Archive/", folder + "/Archive", "Old.cmc"},
      {"..", parent, "Family.cmc"},
      {" . ", folder, "Recipes.cmc"},
      {"../" + fs::path(folder).filename().string() + "/Archive", folder + "/Archive", "Old.cmc"},
      {folder + "/Archive/2023", folder + "/Archive/2023", "../Old.cmc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    writeSettings();
    ASSERT_TRUE(restart());
    const std::string settings = testing_support::TempFolder::read(temp.file("Cookvault.ini"));
    openChooser([&](fmDirec& d) {
      typeName(d, c.typed);
      EXPECT_TRUE(d.Visible());
      EXPECT_EQ(d.lbPath.Caption(), c.shown);
      EXPECT_EQ(shownFiles(d), databasesIn(c.shown));
      EXPECT_EQ(d.txDbName.Text(), "");
      EXPECT_EQ(testing_support::TempFolder::read(temp.file("Cookvault.ini")), settings);
      typeName(d, c.then);
    });
    const std::string opened = (fs::path(c.shown) / c.then).lexically_normal().string();
    EXPECT_TRUE(gblnDatabaseOpen);
    EXPECT_EQ(gstrDatabasePath + gstrDatabaseName, opened);
    EXPECT_EQ(fctGetSetting("Path", "Database") + fctGetSetting("Path", "DatabaseName"), opened);
  }
}

}  // namespace
