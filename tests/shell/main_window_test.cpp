/*
 * Starts the program with various settings, databases and command lines, then clicks through the
 * main window's menus and exits. Tests prepare files, settings and expected messages first,
 * because `startProgram` already opens or upgrades the database, handles the command line and
 * shows the recipe window. Results are read from the globals, the status bar and recorders:
 * `recipeWindow.calls` lists in order what was asked of the recipe window, and `fakes` holds
 * messages, sounds, help requests and opened addresses. Time moves only when a test advances the
 * fake clock, which is how the timer for the inbox is checked to the millisecond.
 */
#include <filesystem>

#include "data/app_title.h"
#include "data/globals.h"
#include "data/settings.h"
#include "data/window_hooks.h"
#include "support/counting_window_hooks.h"
#include "shell/fmDirec.h"
#include "shell/fmMain.h"
#include "shell/fmSplash.h"
#include "shell/other_window_hooks.h"
#include "platform/vb/convert.h"
#include "shell_env.h"

namespace {

using MainWindow = ShellTest;

// Style of the message shown when an action needs a database and none is open.
constexpr int NoDatabaseStyle = vb::vbInformation + vb::vbCancelTryContinue;

TEST_F(MainWindow, StartUpOpensTheConfiguredDatabase) {
  makeRecipes(schema::Version::V200);
  startProgram();
  fmMain& m = vb::form<fmMain>();

  EXPECT_TRUE(gblnDatabaseOpen);
  EXPECT_TRUE(m.mnuRecipe.Enabled());
  EXPECT_EQ(m.Timer1.Interval(), 10000);
  EXPECT_EQ(m.Caption(), AppTitle);
  EXPECT_EQ(m.sbStatusBar.Panels(1).Text(), text(1209) + text(1070) + " 2.0.0");
  EXPECT_EQ(m.sbStatusBar.Panels(2).Text(), "Recipes.cmc");
  EXPECT_EQ(m.sbStatusBar.Panels(2).ToolTipText(), data + "Recipes.cmc");
  EXPECT_EQ(recipeWindow.calls, std::vector<std::string>{"show"});
  // By the time the start has finished, the splash window must be gone and the pointer back to
  // normal.
  EXPECT_FALSE(vb::isLoaded<fmSplash>());
  EXPECT_EQ(fakes.screen.pointer, vb::vbDefault);
  EXPECT_EQ(vb::App.HelpFile(), program + "help");
  // Menu captions come from the catalogue; the literal one stays.
  EXPECT_EQ(m.mnudbOpen.Caption(), text(1036));
  EXPECT_EQ(m.mnuShoppingList.Caption(), text(1540));
  EXPECT_EQ(m.mnuPlatebook.Caption(), "&Platebook");
  EXPECT_EQ(m.mnuHelpContents.HelpContextID(), 125);
  EXPECT_FALSE(m.mnuShowOption.Visible());
  screenshot(m, "fmMain");
}

TEST_F(MainWindow, DateAndTimePanelsStayCurrent) {
  makeRecipes(schema::Version::V200);
  startProgram();
  fmMain& m = vb::form<fmMain>();
  const std::string time = m.sbStatusBar.Panels(4).Text();
  EXPECT_FALSE(m.sbStatusBar.Panels(3).Text().empty());
  // 61 seconds cross a minute boundary from whatever second the start fell on, so the panel must
  // change even if it shows only hours and minutes.
  fakes.clock.advance(61'000);
  EXPECT_NE(m.sbStatusBar.Panels(4).Text(), time);
}

TEST_F(MainWindow, StartUpUpgradesAnOldDatabaseWithProgress) {
  makeRecipes(schema::Version::V100);
  double barAtNotice = 0;
  fakes.msgbox.expect(vb::vbInformation, std::nullopt);
  // Runs while the message is up, the moment at which the splash can still be measured. If it were
  // already closed, `barAtNotice` would stay 0 and the last check would fail.
  fakes.msgbox.onShow = [&](const vb::test::MsgBoxRecord&) {
    if (vb::isLoaded<fmSplash>()) barAtNotice = vb::form<fmSplash>().rctStatusBar.Width();
  };
  startProgram();
  EXPECT_TRUE(gblnDatabaseOpen);
  EXPECT_EQ(vb::CStr(scalar("SELECT Version FROM Version")), "2.0.0");
  // 2922.5 is 0.7 of the bar's full width of 4175.
  EXPECT_DOUBLE_EQ(barAtNotice, 2922.5);  // the upgrade's last step
}

TEST_F(MainWindow, WithoutADatabaseTheChooserOpensAndTheWindowStaysEmpty) {
  // Three things happen in this order during the start: the missing file is reported, the chooser
  // is cancelled, and the window says that no database is open.
  fakes.msgbox.expect(vb::vbExclamation, std::nullopt);  // the missing file
  fakes.modal.expect<fmDirec>([](fmDirec& d) { d.cmdCancel.click(); });
  fakes.msgbox.expect(NoDatabaseStyle, text(1225));
  startProgram();
  fmMain& m = vb::form<fmMain>();
  EXPECT_FALSE(gblnDatabaseOpen);
  EXPECT_FALSE(m.mnuRecipe.Enabled());
  EXPECT_TRUE(m.mnudbOpen.reachable());
  // The timer is set even without a database.
  EXPECT_EQ(m.Timer1.Interval(), 10000);
  EXPECT_TRUE(recipeWindow.calls.empty());
  EXPECT_EQ(fakes.screen.pointer, vb::vbDefault);
}

// ---- Command line -------------------------------------------------------------

TEST_F(MainWindow, TextRecipeFilesGoToTheInboxWhateverTheCase) {
  makeRecipes(schema::Version::V200);
  for (const char* name : {"Menu.txr", "Soup.TXR"}) {
    fakes.app.Command = temp.write(std::string("elsewhere/") + name, "recipe");
    fakes.msgbox.expect(vb::vbInformation, text(2110));
    startProgram();
    EXPECT_TRUE(std::filesystem::exists(program + "Inbox/" + name)) << name;
    // A text recipe does not take the place of the database: the configured one is opened as
    // usual.
    EXPECT_EQ(gstrDatabaseName, "Recipes.cmc");
    // The program is started twice in this test. Forms and the ended state of the first run have
    // to go before the second can start afresh.
    vb::releaseAll();
    vb::resetEnded();
  }
}

// Fault: the copy replaced a text recipe of the same name still waiting in
// the inbox. Both are kept: the one opened takes a free name.
TEST_F(MainWindow, ATextRecipeOpenedWithTheProgramLeavesOneWaitingInTheInbox) {
  makeRecipes(schema::Version::V200);
  const std::string waiting = temp.write("program/Inbox/Menu.txr", "waiting");
  // Makes sure the waiting file lies exactly where the program will copy to; anywhere else the
  // names could not clash and the test would prove nothing.
  ASSERT_EQ(waiting, program + "Inbox/Menu.txr");
  fakes.app.Command = temp.write("elsewhere/Menu.txr", "opened");
  fakes.msgbox.expect(vb::vbInformation, text(2110));
  startProgram();
  EXPECT_EQ(temp.read(waiting), "waiting");
  EXPECT_EQ(temp.read(program + "Inbox/Menu_2.txr"), "opened");
}

TEST_F(MainWindow, AFailedInboxCopyOnlyBeeps) {
  makeRecipes(schema::Version::V200);
  // Sound is switched on here because the beep is the only sign of the failure that this test
  // looks for.
  writeSettings("[User]\nSound=Y\n");
  // Without the inbox folder the copy has nowhere to go and fails.
  std::filesystem::remove_all(program + "Inbox");
  fakes.app.Command = temp.write("elsewhere/Menu.txr", "recipe");
  startProgram();
  EXPECT_EQ(fakes.beeper.count, 1);
  EXPECT_TRUE(gblnDatabaseOpen);
}

TEST_F(MainWindow, ADatabaseOnTheCommandLineIsOpenedForThisRunOnly) {
  makeRecipes(schema::Version::V200);
  std::filesystem::create_directories(temp.path() / "other");
  // Closed at once, so that the test holds no connection of its own when the program opens the
  // file.
  fixtures::createRecipeDatabase(temp.path().string() + "/other/My.cmc", schema::Version::V200).Close();
  fakes.app.Command = temp.path().string() + "/other/My.cmc";
  startProgram();
  EXPECT_TRUE(gblnDatabaseOpen);
  EXPECT_EQ(gstrDatabasePath, temp.path().string() + "/other/");
  EXPECT_EQ(gstrDatabaseName, "My.cmc");
  // The globals point to the file from the command line while the settings keep the configured
  // one, so the next normal start returns to it.
  EXPECT_EQ(fctGetSetting("Path", "DatabaseName"), "Recipes.cmc");
  EXPECT_EQ(fctGetSetting("Path", "Database"), data);
}

TEST_F(MainWindow, AMissingFileOnTheCommandLineIsIgnored) {
  makeRecipes(schema::Version::V200);
  fakes.app.Command = temp.path().string() + "/nowhere/My.cmc";
  startProgram();
  EXPECT_EQ(gstrDatabaseName, "Recipes.cmc");
  EXPECT_TRUE(gblnDatabaseOpen);
}

// ---- Menus ------------------------------------------------------------------------

TEST_F(MainWindow, CloseDatabaseClosesItOnceAndDisablesTheRecipeMenu) {
  makeRecipes(schema::Version::V200);
  startProgram();
  fmMain& m = vb::form<fmMain>();
  m.mnudbClose.click();
  EXPECT_FALSE(gblnDatabaseOpen);
  EXPECT_FALSE(gdbRecipes.isOpen());
  EXPECT_FALSE(m.mnuRecipe.Enabled());
  EXPECT_EQ(m.sbStatusBar.Panels(2).Text(), "");
  // "unload" appears once: closing the database takes the recipe window with it.
  EXPECT_EQ(recipeWindow.calls, (std::vector<std::string>{"show", "unload"}));
  EXPECT_TRUE(m.mnudbOpen.reachable());
  m.mnudbClose.click();  // nothing open: nothing happens, no message
  EXPECT_TRUE(fakes.msgbox.log().empty());
}

TEST_F(MainWindow, ListWindowsNeedAnOpenDatabase) {
  makeRecipes(schema::Version::V200);
  startProgram();
  fmMain& m = vb::form<fmMain>();
  m.mnudbClose.click();
  // A message is queued for each click, since each refused menu item shows its own. The last check
  // proves that no list window was opened behind them.
  fakes.msgbox.expect(NoDatabaseStyle, text(1225));
  m.mnuUnitList.click();
  fakes.msgbox.expect(NoDatabaseStyle, text(1225));
  m.mnuServings.click();
  EXPECT_TRUE(fakes.modal.shown().empty());
}

TEST_F(MainWindow, CompactReopensTheDatabaseAndSaysSo) {
  makeRecipes(schema::Version::V200);
  startProgram();
  fakes.msgbox.expect(vb::vbInformation, text(1226));
  vb::form<fmMain>().mnuMtnCompact.click();
  EXPECT_TRUE(gblnDatabaseOpen);
  // The recipe window is unloaded for the compacting and shown again once the database has been
  // reopened.
  EXPECT_EQ(recipeWindow.calls, (std::vector<std::string>{"show", "unload", "show"}));
  EXPECT_EQ(fakes.screen.pointer, vb::vbDefault);
}

TEST_F(MainWindow, AFailedCompactIsReportedAndTheOldFileReopened) {
  makeRecipes(schema::Version::V200);
  startProgram();
  // A folder in the copy's place: a leftover file would just be replaced.
  temp.write("data/Recipes.cmc_New.cmc/blocker", "in the way");
  fakes.msgbox.expect(vb::vbExclamation, text(9001)).containing();
  vb::form<fmMain>().mnuMtnCompact.click();
  // The failure must not leave the user without a database: the old file is open again and the
  // recipe menu enabled.
  EXPECT_TRUE(gblnDatabaseOpen);
  EXPECT_TRUE(vb::form<fmMain>().mnuRecipe.Enabled());
  EXPECT_EQ(recipeWindow.calls.back(), "show");
}

TEST_F(MainWindow, RepairReopensTheDatabaseAndSaysSo) {
  makeRecipes(schema::Version::V200);
  startProgram();
  fakes.msgbox.expect(vb::vbInformation, text(1398));
  vb::form<fmMain>().mnuMtnRepair.click();
  EXPECT_TRUE(gblnDatabaseOpen);
  EXPECT_EQ(recipeWindow.calls.back(), "show");
}

TEST_F(MainWindow, HelpContentsShowsTheIndexOrSaysThereIsNoHelp) {
  makeRecipes(schema::Version::V200);
  startProgram();
  fmMain& m = vb::form<fmMain>();
  m.mnuHelpContents.click();
  EXPECT_EQ(fakes.help.requests, (std::vector<vb::test::HelpRequest>{{"index", 0}}));
  // With the folder gone the second click gives a message instead, and the number of help requests
  // stays at one.
  std::filesystem::remove_all(program + "help");
  fakes.msgbox.expect(vb::vbInformation, text(1227)).title(AppTitle);
  m.mnuHelpContents.click();
  EXPECT_EQ(fakes.help.requests.size(), 1u);
}

TEST_F(MainWindow, WebItemsOpenPagesOfTheHelpFolder) {
  makeRecipes(schema::Version::V200);
  startProgram();
  fmMain& m = vb::form<fmMain>();
  for (vb::Menu* item : {&m.mnuWebCVHome, &m.mnuWebCVUpdate, &m.mnuWebCVSearch, &m.mnuWebCVFeedback,
                         &m.mnuPlatebook, &m.mnuWebOtherMf})
    item->click();
  const std::string base = "file://" + program + "help/";
  EXPECT_EQ(fakes.urls.urls,
            (std::vector<std::string>{base + "web-home.html", base + "web-update.html", base + "web-recipes.html",
                                      base + "web-feedback.html", base + "web-gallery.html",
                                      base + "web-costing.html"}));
  for (const std::string& url : fakes.urls.urls) EXPECT_TRUE(std::filesystem::exists(url.substr(7))) << url;
}

TEST_F(MainWindow, ListWindowsPreviewAndInboxGoToTheirSubsystems) {
  makeRecipes(schema::Version::V200);
  // Records what the main window asks of the later subsystems' windows.
  using Call = std::pair<std::string, vb::Form*>;
  std::vector<Call> calls;
  auto records = [&calls](const char* name) {
    return [&calls, name](vb::Form* owner) { calls.push_back({name, owner}); };
  };
  // A copy, taken before the reference below is used to overwrite the hooks in place; it is what
  // gets restored later.
  const OtherWindowHooks installed = otherWindowHooks();
  OtherWindowHooks& others = otherWindowHooks();
  others.showCategoryList = records("categories");
  others.showUnitList = records("units");
  others.showPortionUnitList = records("portions");
  others.showChefList = records("chefs");
  others.showPreview = [&calls](vb::Form& owner) { calls.push_back({"preview", &owner}); };
  others.importInbox = [&calls] { calls.push_back({"inbox", nullptr}); };
  startProgram();
  fmMain& m = vb::form<fmMain>();
  // One millisecond short of the timer's 10000: nothing may have been imported yet. The next
  // millisecond completes the interval and brings the "inbox" call, which is therefore first in
  // the list.
  fakes.clock.advance(9'999);
  EXPECT_TRUE(calls.empty());
  fakes.clock.advance(1);
  m.mnuCategoryList.click();
  m.mnuUnitList.click();
  m.mnuServings.click();
  m.mnuChef.click();
  m.subShowPreview();
  // The recording hooks refer to the local `calls`, so the earlier hooks must be back before this
  // test ends.
  otherWindowHooks() = installed;
  // The category and chef lists and the preview get the main window as owner, the unit and portion
  // lists none.
  EXPECT_EQ(calls, (std::vector<Call>{{"inbox", nullptr}, {"categories", &m}, {"units", nullptr},
                                             {"portions", nullptr}, {"chefs", &m}, {"preview", &m}}));
}

// ---- Shut-down ----------------------------------------------------------------------

using CountingHooks = testing_support::CountingWindowHooks;

TEST_F(MainWindow, ExitWithTheRecipeWindowOpenClosesTheDatabaseOnce) {
  makeRecipes(schema::Version::V200);
  startProgram();
  // Handed the current hooks and then installed in their place after the start, so that only
  // closes during the exit are counted.
  CountingHooks counting(windowHooks());
  setWindowHooks(&counting);
  vb::form<fmMain>().mnuExitProgram.click();
  EXPECT_TRUE(vb::ended());
  // Exit ends the program and also takes down the open recipe window, yet the database may be
  // closed only once.
  EXPECT_EQ(counting.closes, 1);
  EXPECT_FALSE(gblnDatabaseOpen);
  EXPECT_FALSE(gdbRecipes.isOpen());
  EXPECT_FALSE(vb::isLoaded<fmMain>());
}

TEST_F(MainWindow, TheSplashShowsItsProgressAndAClickClosesIt) {
  fmSplash& s = vb::form<fmSplash>();
  // Half of the full width, 2087.5, set directly because no start is running here to move the bar.
  s.rctStatusBar.setWidth(4175 * 0.5);
  EXPECT_EQ(s.lbStatus.Caption(), text(2015) + "...");
  EXPECT_FALSE(s.Icon().isNone());
  screenshot(s, "fmSplash");
  s.click();
  EXPECT_FALSE(vb::isLoaded<fmSplash>());
}

}  // namespace
