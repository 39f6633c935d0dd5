/*
 * Starts the program, keeps its clock and inbox timers running, and shuts it down. Loading
 * installs the hooks through which database code reaches the status bar, menus and splash, then
 * reads settings and command line, then opens the database or offers the chooser. Splash progress
 * takes the same hooks, so they have to be in place first. Unloading undoes this: child windows,
 * database, timers, hooks, and then the program ends.
 */
#include "shell/fmMain.h"


#include "data/app_title.h"
#include "data/connection.h"
#include "data/database_faults.h"
#include "data/form_texts.h"
#include "data/globals.h"
#include "data/quantities.h"
#include "data/settings.h"
#include "data/texts.h"
#include "data/window_hooks.h"
#include "data/window_services.h"
#include "platform/system/help_viewer.h"
#include "platform/vb/onerror.h"
#include "shell/clock_texts.h"
#include "shell/command_line.h"
#include "shell/fmSplash.h"
#include "shell/inbox_copy.h"
#include "shell/other_window_hooks.h"
#include "shell/recipe_window_hooks.h"
#include "shell/version.h"

namespace {

// Full width of the splash's progress bar, twips.
constexpr double SplashBarWidth = 4175;
// In milliseconds, so the inbox is looked at every ten seconds.
constexpr long InboxInterval = 10000;

// What the database routines show in the main window and the splash.
class MainWindowHooks final : public WindowHooks {
 public:
  explicit MainWindowHooks(fmMain& main) : main_(main) {}
  void setStatusText(const std::string& text) override { main_.sbStatusBar.Panels(1).setText(text); }
  void setDatabasePanel(const std::string& text, const std::string& toolTip) override {
    main_.sbStatusBar.Panels(2).setText(text);
    main_.sbStatusBar.Panels(2).setToolTipText(toolTip);
  }
  // The Recipe menu is usable exactly while a database is open.
  void enableCloseMenu(bool enabled) override {
    main_.mnudbClose.setEnabled(enabled);
    main_.mnuRecipe.setEnabled(enabled);
  }
  void setSplashProgress(double widthTwips) override {
    // Progress may be reported after the splash has gone; without this test vb::form would bring
    // it back.
    if (!vb::isLoaded<fmSplash>()) return;
    auto& splash = vb::form<fmSplash>();
    splash.rctStatusBar.setWidth(widthTwips);
    splash.rctStatusBar.Refresh();
  }
  void unloadRecipeWindows() override {
    recipeWindowHooks().unloadSearchWindow();
    recipeWindowHooks().unloadRecipeWindow();
  }

 private:
  fmMain& main_;
};

// A value that a closing window could not store: why, and what becomes of
// the window. Asked, No (the default) keeps the window open on the value.
bool reportCloseFault(const std::exception& e, vb::CloseFault what) {
  switch (what) {
    case vb::CloseFault::Ask:
    case vb::CloseFault::AskEndingEdit:
      return vb::MsgBox(fctRefusedWriteMessage(9700, e) + "\r\n\r\n" +
                            fctGetText(what == vb::CloseFault::Ask ? 9702 : 9704),
                        vb::vbYesNo + vb::vbExclamation + vb::vbDefaultButton2, AppTitle) == vb::vbYes;
    case vb::CloseFault::WindowCloses:
      vb::MsgBox(fctRefusedWriteMessage(9703, e), vb::vbExclamation, AppTitle);
      return true;
    case vb::CloseFault::ProgramEnds:
      break;
  }
  // Reached when the program is ending: the user is told, but gets no choice, and the close goes
  // on.
  vb::MsgBox(fctRefusedWriteMessage(9701, e), vb::vbExclamation, AppTitle);
  return true;
}

}  // namespace

fmMain::fmMain() = default;

fmMain::~fmMain() {
  // The global hook setting does not own the object, so it must be cleared before hooks_ is
  // destroyed. The test leaves hooks installed by someone else alone, and hooks_ is null if the
  // form never loaded.
  if (hooks_ && &windowHooks() == hooks_.get()) setWindowHooks(nullptr);
}

void fmMain::MDIForm_Load() {
  hooks_ = std::make_unique<MainWindowHooks>(*this);
  setWindowHooks(hooks_.get());
  vb::setCloseFaultReport(reportCloseFault);

  gblnNutrientDB = false;
  gblnUSDAInstructions = false;
  glngUILanguage = 1;
  setIcon(vb::form<fmSplash>().Icon());
  gblnDownloading = false;
  gblnRecipeWindowClosed = false;
  vb::Screen.setMousePointer(vb::vbHourglass);

  subLoadSettings();
  // Comes after the settings so that a database named on the command line replaces the saved one,
  // and before fctOpenDatabase, which is to open it.
  subReadCommandLine();

  vb::form<fmSplash>().Show();
  vb::DoEvents();
  subSplashProgress(0.10);

  setCaption(AppTitle);
  gblnRecipeWindowOpen = false;
  gintPrintMode = 0;
  gblnDatabaseOpen = false;
  setHelpContextID(125);
  mnuHelpContents.setHelpContextID(125);
  // The help folder stands in for the help file.
  vb::App.setHelpFile(gstrProgramPath + sys::HelpFolderName);
  sbStatusBar.Panels(1).setText(fctGetText(1209) + fctGetText(1070) + " " + fctVersionText());
  // Called once by hand so that date and time show at once, not after the first second.
  tmrClock_Timer();
  tmrClock.setInterval(1000);
  subSplashProgress(0.25);

  subTranslateForm(*this);
  mnuShoppingList.setCaption(fctGetText(1540));
  mnuRecipe.setEnabled(false);
  subFillFractionTables();
  // The custom pointer is an extra: failing to load it must not stop the start-up.
  vb::resumeNext([] { vb::Screen.setMouseIcon(vb::LoadResPicture(101, vb::vbResCursor)); });
  subSplashProgress(0.50);

  // With a database, the used marks are brought up to date behind the splash and the window
  // appears last. Without one, the splash goes first, so that the chooser opens over a visible
  // main window.
  if (fctOpenDatabase()) {
    subSplashProgress(0.75);
    fctUpdateLanguageUsed();
    subSplashProgress(0.85);
    fctUpdateCategoryUsed();
    subSplashProgress(1.0);
    subUnloadSplash();
    vb::Screen.setMousePointer(vb::vbDefault);
    Show();
  } else {
    subUnloadSplash();
    vb::Screen.setMousePointer(vb::vbDefault);
    Show();
    mnudbOpen_Click();
    if (gblnDatabaseOpen) {
      fctUpdateLanguageUsed();
      fctUpdateCategoryUsed();
    }
  }
  if (gblnDatabaseOpen) mnuRecipe.setEnabled(true);
  // The inbox timer stays off until here, so no import runs while the splash or the start-up
  // chooser is up.
  Timer1.setInterval(InboxInterval);

  // This asks through the method, not the flag, so a user who left the chooser without a database
  // is told that none is open.
  if (fctIsDatabaseOpen()) {
    vb::Screen.setMousePointer(vb::vbHourglass);
    recipeWindowHooks().showRecipeWindow();
  }
}

void fmMain::subReadCommandLine() {
  const std::string argument = vb::Command();
  // The whole command line is taken as one path. Whether it exists is found out here and passed
  // in; an empty line is never looked up.
  const CommandLineDecision d = fctReadCommandLine(argument, !argument.empty() && fctFileExists(argument));
  if (d.action == CommandLineDecision::CopyToInbox) {
    if (fctCopyToInbox(argument, gstrProgramPath + InboxFolderName, d.fileName))
      vb::MsgBox(fctGetText(2110), vb::vbInformation);
    else if (gblnSound)
      vb::Beep();
  } else if (d.action == CommandLineDecision::OpenDatabase) {
    // For this run only: the settings keep their database.
    gstrDatabasePath = d.folder;
    gstrDatabaseName = d.fileName;
  }
}

// A click may have closed the splash already.
void fmMain::subUnloadSplash() {
  if (vb::isLoaded<fmSplash>()) vb::form<fmSplash>().Unload();
  vb::release<fmSplash>();
}

// The fraction runs from 0 to 1: 0.10 gives 4175 * 0.10 = 417.5 twips, and 1.0 the full bar.
void fmMain::subSplashProgress(double fraction) { windowHooks().setSplashProgress(SplashBarWidth * fraction); }

void fmMain::MDIForm_Activate() { setHelpContextID(87); }

void fmMain::MDIForm_Unload(int& Cancel) {
  (void)Cancel;
  // The windows go while the database is still open, as closing one may have to store a value.
  // Each step is guarded by itself, so a failure in one does not keep the next from running.
  vb::resumeNext([] { recipeWindowHooks().unloadSearchWindow(); });
  vb::resumeNext([] { recipeWindowHooks().unloadRecipeWindow(); });
  if (gblnDatabaseOpen) {
    vb::resumeNext([] { gdbRecipes.Close(); });
    gblnDatabaseOpen = false;
  }
  Timer1.setInterval(0);
  tmrClock.setInterval(0);
  if (&windowHooks() == hooks_.get()) setWindowHooks(nullptr);
  vb::End();
}

void fmMain::Timer1_Timer() { runHook(otherWindowHooks().importInbox); }

void fmMain::tmrClock_Timer() {
  // Read once for both panels, so that around midnight the date and the time belong to the same
  // moment.
  const double now = vb::services().clock->now();
  sbStatusBar.Panels(3).setText(fctStatusDate(now));
  sbStatusBar.Panels(4).setText(fctStatusTime(now));
}
