/*
 * Declares the window that ties the program together, with its code split by task: start-up,
 * timers and shut-down in fmMain.cpp, layout and event wiring in fmMain_design.cpp, menu commands
 * in fmMain_menus.cpp. Menu handlers mostly pass their work on through the recipe and other window
 * hooks, so this class needs no knowledge of those windows. Handlers that are public can also be
 * called directly, without a click.
 */
#pragma once
// The main window: the program's start-up and shut-down, its menus, status
// bar and inbox timer.

#include <functional>
#include <memory>

#include "platform/forms/forms.h"

// Declared only, to keep the hooks header out of here. The unique_ptr below needs the full type
// where it is destroyed, which is why the constructor and destructor are defined in fmMain.cpp.
class WindowHooks;

class fmMain : public vb::MDIForm {
 public:
  fmMain();
  ~fmMain() override;

  // Database
  vb::Menu mnudb{this, "mnudb"};
  // The third argument is the parent menu. Members are built in the order they are declared, so a
  // parent has to stand above its children.
  vb::Menu mnudbOpen{this, "mnudbOpen", &mnudb};
  vb::Menu mnudbClose{this, "mnudbClose", &mnudb};
  vb::Menu mnudbBar0{this, "mnudbBar0", &mnudb};
  vb::Menu mnuExitProgram{this, "mnuExitProgram", &mnudb};
  // Recipe
  vb::Menu mnuRecipe{this, "mnuRecipe"};
  vb::Menu mnuSearch{this, "mnuSearch", &mnuRecipe};
  vb::Menu mnuRecBar0{this, "mnuRecBar0", &mnuRecipe};
  vb::Menu mnuAddRecipe{this, "mnuAddRecipe", &mnuRecipe};
  vb::Menu mnuModifyRecipe{this, "mnuModifyRecipe", &mnuRecipe};
  vb::Menu mnuDelRecipe{this, "mnuDelRecipe", &mnuRecipe};
  vb::Menu mnuCopyRecipe{this, "mnuCopyRecipe", &mnuRecipe};
  vb::Menu mnuRecBar01{this, "mnuRecBar01", &mnuRecipe};
  vb::Menu mnuPreviousRecipe{this, "mnuPreviousRecipe", &mnuRecipe};
  vb::Menu mnuNextRecipe{this, "mnuNextRecipe", &mnuRecipe};
  vb::Menu mnuRecBar03{this, "mnuRecBar03", &mnuRecipe};
  vb::Menu mnuShoppingList{this, "mnuShoppingList", &mnuRecipe};
  vb::Menu mnuRecBar04{this, "mnuRecBar04", &mnuRecipe};
  vb::Menu mnuSendEmail{this, "mnuSendEmail", &mnuRecipe};
  vb::Menu mnuGetEmail{this, "mnuGetEmail", &mnuRecipe};
  vb::Menu mnuSubmitRecipe{this, "mnuSubmitRecipe", &mnuRecipe};
  vb::Menu mnuRecBar05{this, "mnuRecBar05", &mnuRecipe};
  vb::Menu mnuOptions{this, "mnuOptions", &mnuRecipe};
  vb::Menu mnuRecBar06{this, "mnuRecBar06", &mnuRecipe};
  vb::Menu mnuPrint{this, "mnuPrint", &mnuRecipe};
  vb::Menu mnuPreview{this, "mnuPreview", &mnuRecipe};
  // Maintenance
  vb::Menu mnuMtn{this, "mnuMtn"};
  // Starts out hidden, together with the bar below it, but its handler is public and can still be
  // called.
  vb::Menu mnuShowOption{this, "mnuShowOption", &mnuMtn};
  vb::Menu mnuRecBar2{this, "mnuRecBar2", &mnuMtn};
  vb::Menu mnuCategoryList{this, "mnuCategoryList", &mnuMtn};
  vb::Menu mnuUnitList{this, "mnuUnitList", &mnuMtn};
  vb::Menu mnuServings{this, "mnuServings", &mnuMtn};
  vb::Menu mnuChef{this, "mnuChef", &mnuMtn};
  vb::Menu mnuRecBar1{this, "mnuRecBar1", &mnuMtn};
  vb::Menu mnuMtnCompact{this, "mnuMtnCompact", &mnuMtn};
  vb::Menu mnuMtnRepair{this, "mnuMtnRepair", &mnuMtn};
  // Web
  vb::Menu mnuWeb{this, "mnuWeb"};
  vb::Menu mnuWebCVHome{this, "mnuWebCVHome", &mnuWeb};
  vb::Menu mnuWebCVUpdate{this, "mnuWebCVUpdate", &mnuWeb};
  vb::Menu mnuWebCVSearch{this, "mnuWebCVSearch", &mnuWeb};
  vb::Menu mnuWebCVFeedback{this, "mnuWebCVFeedback", &mnuWeb};
  vb::Menu mnuWebSep1{this, "mnuWebSep1", &mnuWeb};
  vb::Menu mnuPlatebook{this, "mnuPlatebook", &mnuWeb};
  vb::Menu mnuWebSep2{this, "mnuWebSep2", &mnuWeb};
  vb::Menu mnuWebOthers{this, "mnuWebOthers", &mnuWeb};
  // The one item at a third level: its parent is mnuWebOthers, not mnuWeb.
  vb::Menu mnuWebOtherMf{this, "mnuWebOtherMf", &mnuWebOthers};
  // Help
  vb::Menu mnuHelp{this, "mnuHelp"};
  vb::Menu mnuHelpContents{this, "mnuHelpContents", &mnuHelp};
  vb::Menu mnuHelpSep{this, "mnuHelpSep", &mnuHelp};
  vb::Menu mnuHelpAbout{this, "mnuHelpAbout", &mnuHelp};

  // Panels count from 1: status text, database, date, time.
  vb::StatusBar sbStatusBar{this, "sbStatusBar"};
  // Runs the inbox import; an interval of 0 keeps it off until start-up is done, and again from
  // shut-down on.
  vb::TimerControl Timer1{this, "Timer1"};
  // Keeps the date and time panels current.
  vb::TimerControl tmrClock{this, "tmrClock"};
  vb::PictureBox Picture1{this, "Picture1"};
  // Sits inside Picture1, which is itself hidden, so neither is seen.
  vb::FileListBox filelbScan{this, "filelbScan"};

  // Procedures other windows call.
  bool fctIsDatabaseOpen();
  void subShowPreview();
  void subShowGetEmailForm();
  void mnuShowOption_Click();
  void mnuHelpContents_Click();
  // No menu item of this form is wired to it; it runs only when called.
  void mnuHelpSearchForHelpOn_Click();
  void mnuWebCVHome_Click();
  void mnudbOpen_Click();
  void mnuCategoryList_Click();
  void mnuUnitList_Click();
  void mnuMtnCompact_Click();
  void mnuHelpAbout_Click();
  // Does just what the click does.
  void submnuHelpAbout();
  void mnuWindowArrangeIcons_Click();
  void mnuWindowTileVertical_Click();
  void mnuWindowTileHorizontal_Click();
  void mnuTileVertical_Click();
  void mnuTileHorizontal_Click();

 protected:
  void design() override;
  void MDIForm_Load() override;
  void MDIForm_Activate() override;
  void MDIForm_Unload(int& Cancel) override;

 private:
  // The handlers from here to tmrClock_Timer are each attached by a VB_ON or VB_ON_TIMER line in
  // design; a new one does nothing until it gets its own line there.
  void mnudbClose_Click();
  void mnuExitProgram_Click();
  void mnuSearch_Click();
  void mnuAddRecipe_Click();
  void mnuModifyRecipe_Click();
  void mnuDelRecipe_Click();
  void mnuCopyRecipe_Click();
  void mnuPreviousRecipe_Click();
  void mnuNextRecipe_Click();
  void mnuShoppingList_Click();
  void mnuSendEmail_Click();
  void mnuGetEmail_Click();
  void mnuSubmitRecipe_Click();
  void mnuOptions_Click();
  void mnuPrint_Click();
  void mnuPreview_Click();
  void mnuServings_Click();
  void mnuChef_Click();
  void mnuMtnRepair_Click();
  void mnuWebCVUpdate_Click();
  void mnuWebCVSearch_Click();
  void mnuWebCVFeedback_Click();
  void mnuPlatebook_Click();
  void mnuWebOtherMf_Click();
  void Timer1_Timer();
  void tmrClock_Timer();

  // May replace the database path and name for this run, so it must come between loading the
  // settings and opening the database.
  void subReadCommandLine();
  // Takes the share of start-up done, from 0 to 1.
  void subSplashProgress(double fraction);
  void subUnloadSplash();
  void submnuShowOption();
  // A reference list window, then the recipe on show with its names as
  // they are now.
  void subShowReferenceList(const std::function<void(vb::Form*)>& show, vb::Form* owner);
  void submnuHelpContents();
  // Compact or repair: the recipe window closes, the operation runs, the
  // database opens again. A recipe window that stays open stops it.
  void subMaintainDatabase(bool (*operation)(), long successText);
  // Looks for the help's index page on each call, so a help folder added or removed while the
  // program runs is noticed.
  bool fctHelpAvailable() const;

  // Owned here but also known to the global hook setting, which must let go of it first; both
  // MDIForm_Unload and the destructor see to that.
  std::unique_ptr<WindowHooks> hooks_;
};
