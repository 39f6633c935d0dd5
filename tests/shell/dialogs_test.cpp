/*
 * Drives the database chooser, the scope, language and about dialogs as a user would, and checks
 * the globals, settings and messages they leave behind. A modal dialog blocks its caller, so a
 * test first queues a function with `fakes.modal.expect` and then opens the dialog; the function
 * runs while the dialog is up and has to close it. Expected message boxes are queued in the same
 * way before the step that shows them. Answers come back through globals such as
 * `gintProcessChoice` and `glngRecipeLanguage`, so tests often preset these to a value that a
 * wrong result would leave standing.
 */
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "data/app_title.h"
#include "data/connection.h"
#include "data/globals.h"
#include "data/settings.h"
#include "shell/fmAbout.h"
#include "shell/fmDirec.h"
#include "shell/fmLang.h"
#include "shell/fmMain.h"
#include "shell/fmProcess.h"
#include "shell_env.h"

namespace {

using Dialogs = ShellTest;

// Gives the position of the first entry equal to `name`, case included, or -1 if the list does not
// show it.
int indexOf(const vb::FileListBox& list, const std::string& name) {
  for (int i = 0; i < list.ListCount(); ++i)
    if (list.List(i) == name) return i;
  return -1;
}

// ---- Database chooser ---------------------------------------------------------

TEST_F(Dialogs, ChooserOpensAListedFileOnDoubleClick) {
  makeRecipes(schema::Version::V200);
  makeRecipes(schema::Version::V200, "Other.cmc");
  startProgram();
  fakes.modal.expect<fmDirec>([&](fmDirec& d) {
    // `data` ends in a slash and the label shows the folder without it.
    EXPECT_EQ(d.lbPath.Caption(), data.substr(0, data.size() - 1));
    EXPECT_EQ(d.txDbName.Text(), "Recipes.cmc");
    EXPECT_EQ(d.HelpContextID(), 2);
    screenshot(d, "fmDirec");
    d.fileMDB.dblClickItem(indexOf(d.fileMDB, "Other.cmc"));
  });
  vb::form<fmMain>().mnudbOpen.click();
  EXPECT_TRUE(gblnDatabaseOpen);
  EXPECT_EQ(gstrDatabaseName, "Other.cmc");
  EXPECT_EQ(fctGetSetting("Path", "DatabaseName"), "Other.cmc");
  EXPECT_EQ(fctGetSetting("Path", "Database"), data);
  // The first "show" comes from the start. Changing the database then closes the search and the
  // recipe window before the recipe window is shown again on the new file.
  EXPECT_EQ(recipeWindow.calls, (std::vector<std::string>{"show", "unloadSearch", "unload", "show"}));
}

TEST_F(Dialogs, ChooserRefusesAFileThatIsNoDatabase) {
  makeRecipes(schema::Version::V200);
  temp.write("data/notes.txt", "x");
  startProgram();
  fakes.modal.expect<fmDirec>([&](fmDirec& d) {
    // The wider pattern is needed for notes.txt to be in the list at all.
    d.fileMDB.setPattern("*.*");
    fakes.msgbox.expect(vb::vbExclamation, text(1147)).title(AppTitle);
    d.fileMDB.clickItem(indexOf(d.fileMDB, "notes.txt"));
    // The refused click leaves the name chosen before in place.
    EXPECT_EQ(d.txDbName.Text(), "Recipes.cmc");
    d.cmdHelp.click();
    EXPECT_EQ(fakes.help.lastContext(), 2);
    d.cmdCancel.click();
  });
  vb::form<fmMain>().mnudbOpen.click();
}

TEST_F(Dialogs, ChooserWithNoNameClosesAndOpensNothing) {
  // The settings name a program folder but no database, so the start itself leads to the chooser.
  // That is why all messages and the dialog are queued before `startProgram`.
  settings::useSettingsFile(temp.write("Cookvault.ini", "[Path]\nProgram=" + program + "\n"));
  fakes.app.CurDir = data;
  fakes.msgbox.expect(vb::vbExclamation, std::nullopt);  // no database to open
  fakes.modal.expect<fmDirec>([&](fmDirec& d) {
    // Without a configured name the box holds the file pattern, and OK on that pattern counts as
    // no name: the dialog closes and no name is saved.
    EXPECT_EQ(d.txDbName.Text(), "*.cmc");
    EXPECT_EQ(d.lbPath.Caption(), data.substr(0, data.size() - 1));
    d.cmdOK.click();
    EXPECT_FALSE(vb::isLoaded<fmDirec>());
  });
  fakes.msgbox.expect(vb::vbInformation + vb::vbCancelTryContinue, text(1225));
  startProgram();
  EXPECT_FALSE(gblnDatabaseOpen);
  EXPECT_EQ(fctGetSetting("Path", "DatabaseName"), "");
}

TEST_F(Dialogs, ChooserWithATypedMissingNameSavesItAndNamesIt) {
  makeRecipes(schema::Version::V200);
  startProgram();
  fakes.modal.expect<fmDirec>([&](fmDirec& d) {
    d.txDbName.setText("Missing.cmc");
    fakes.msgbox.expect(vb::vbExclamation, text(9020) + "\r\n" + data + "Missing.cmc").containing().title(AppTitle);
    d.cmdOK.click();
    // Checked inside the dialog function, to prove that the message comes during the OK click and
    // not after the dialog has returned.
    EXPECT_TRUE(fakes.msgbox.done());
  });
  vb::form<fmMain>().mnudbOpen.click();
  // The database open before is not kept: none is open now, yet the missing name has been saved.
  EXPECT_FALSE(gblnDatabaseOpen);
  EXPECT_EQ(fctGetSetting("Path", "DatabaseName"), "Missing.cmc");
}

// ---- Scope dialog -------------------------------------------------------------------

TEST_F(Dialogs, ScopeDialogForDeleteCutsTheNameAndOffersOnlyTheRecipe) {
  gintProcessRequest = 2;
  gstrProcessRecipeName = std::string(70, 'n');
  glngBasketCount = 0;
  // Opening the dialog must reset this to 0; otherwise leaving by the close box would pass on the
  // old answer.
  gintProcessChoice = 3;  // an earlier answer
  fakes.modal.expect<fmProcess>([&](fmProcess& p) {
    EXPECT_EQ(gintProcessChoice, 0);
    const std::string lead = text(2016) + " \"";
    // Lead and name together are cut to 63 characters before the dots. With a lead of 20
    // characters, for example, 43 of the 70 letters would remain.
    EXPECT_EQ(p.optProcess(0).Caption(), lead + std::string(63 - lead.size(), 'n') + "...\" ?");
    EXPECT_FALSE(p.optProcess(1).Enabled());
    EXPECT_FALSE(p.optProcess(2).Visible());
    EXPECT_EQ(p.Caption(), text(1286));
    p.closeBox();
  });
  vb::form<fmProcess>().Show(vb::vbModal);
  EXPECT_EQ(gintProcessChoice, 0);
}

TEST_F(Dialogs, ScopeDialogForPrintOffersTheList) {
  gintProcessRequest = 1;
  gstrProcessRecipeName = "Pancakes";
  glngBasketCount = 4;
  fakes.modal.expect<fmProcess>([&](fmProcess& p) {
    EXPECT_EQ(p.optProcess(1).Caption(), text(1283) + "(4 recipes) ?");
    EXPECT_TRUE(p.optProcess(1).Enabled());
    EXPECT_TRUE(p.optProcess(2).Visible());
    EXPECT_EQ(p.fraProcess.Caption(), text(1285) + "...");
    screenshot(p, "fmProcess");
    p.optProcess(2).click();
    p.cmdOK.click();
  });
  vb::form<fmProcess>().Show(vb::vbModal);
  // The answer is the option's index plus one, so option 2 gives 3 and 0 stays free for no choice.
  EXPECT_EQ(gintProcessChoice, 3);
}

// ---- Language dialog ------------------------------------------------------------------

class LanguageDialog : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    makeRecipes(schema::Version::V200);
    gstrProgramPath = program;
    gstrDatabasePath = data;
    gstrDatabaseName = "Recipes.cmc";
    // A failed assertion in SetUp keeps the test body from running, so no dialog is tried without
    // a database.
    ASSERT_TRUE(fctOpenDatabase());
  }
};

TEST_F(LanguageDialog, OkStoresTheChoiceAndTheQuestionSetting) {
  glngDefaultLanguage = 1;
  gblnLanguageAsk = true;
  fakes.modal.expect<fmLang>([&](fmLang& l) {
    EXPECT_EQ(l.sscmbLang.Columns(0).Text(), "1");  // the shown language's row
    screenshot(l, "fmLang");
    // Rows count from 0: row 1 is the second language, whose code 2 is expected below.
    l.sscmbLang.chooseRow(1);
    l.chkShow.click();
    l.cmdOK.click();
  });
  vb::form<fmLang>().Show(vb::vbModal);
  EXPECT_EQ(glngRecipeLanguage, 2);
  EXPECT_FALSE(gblnLanguageAsk);
  EXPECT_EQ(fctGetSetting("User", "LanguageAsk"), "N");
}

// Cancel (or the close box) says the default language is taken, never
// below 1, and leaves the question on.
TEST_F(LanguageDialog, WithoutARowOrOnCancelTheDefaultLanguageIsTaken) {
  gblnLanguageAsk = true;
  for (long language : {0L, 2L}) {
    SCOPED_TRACE(language);
    glngDefaultLanguage = language;
    // A default of 0 gives language 1, a default of 2 stays 2.
    const long expected = std::max(1L, language);
    fakes.modal.expect<fmLang>([&](fmLang& l) { l.cmdOK.click(); });
    vb::form<fmLang>().Show(vb::vbModal);
    EXPECT_EQ(glngRecipeLanguage, expected);

    for (bool closeBox : {false, true}) {
      // Neither expected result is 3, so a dialog that left the global alone would be noticed. The
      // row chosen below must be discarded as well.
      glngRecipeLanguage = 3;
      fakes.modal.expect<fmLang>([&](fmLang& l) {
        l.sscmbLang.chooseRow(2);
        closeBox ? l.closeBox() : l.cmdCancel.click();
      });
      fakes.msgbox.expect(0, "The default language will be selected").title("Cookvault");
      vb::form<fmLang>().Show(vb::vbModal);
      EXPECT_EQ(glngRecipeLanguage, expected);
    }
  }
  EXPECT_TRUE(gblnLanguageAsk);
}

// ---- About box ----------------------------------------------------------------------------

TEST_F(Dialogs, AboutShowsVersionAndThisYearsCopyright) {
  fakes.modal.expect<fmAbout>([&](fmAbout& a) {
    EXPECT_EQ(a.lblVersion.Caption(), text(1053) + " 2.0.0");
    EXPECT_EQ(a.lbCopyright.Caption(), "Copyright \xC2\xA9 2023 HLX Software. All rights reserved.");
    // Only the label and its line break are compared, not the address that follows.
    EXPECT_EQ(a.lbAddress.Caption().substr(0, text(1097).size() + 2), text(1097) + "\r\n");
    EXPECT_FALSE(a.imgLogo.Picture().isNone());
    EXPECT_EQ(a.HelpContextID(), 50);
    screenshot(a, "fmAbout");
    a.lbURL.click();
    a.cmdOK.click();
  });
  vb::form<fmAbout>().Show(vb::vbModal);
  EXPECT_EQ(fakes.urls.urls.size(), 1u);
  EXPECT_FALSE(vb::isLoaded<fmAbout>());
}

TEST_F(Dialogs, SystemInformationRunsAnInstalledToolOrSaysThereIsNone) {
  const std::string bin = temp.path().string() + "/bin";
  const char* oldPath = std::getenv("PATH");
  const std::string saved = oldPath ? oldPath : "";
  // The search path now holds only a folder that has no tool in it yet, so tools installed on the
  // machine cannot affect the result.
  setenv("PATH", bin.c_str(), 1);
  fakes.modal.expect<fmAbout>([&](fmAbout& a) {
    fakes.msgbox.expect(vb::vbExclamation, text(1144)).title(AppTitle);
    a.cmdSysInfo.click();
    const std::string tool = temp.write("bin/hardinfo", "#!/bin/sh\n");
    chmod(tool.c_str(), 0755);
    // The tool exists only since the click before, so this also shows that the search is made anew
    // at each click.
    a.cmdSysInfo.click();
    EXPECT_EQ(fakes.processes.commandLines.size(), 1u);
    a.cmdOK.click();
  });
  vb::form<fmAbout>().Show(vb::vbModal);
  // The environment belongs to the whole process; tests that run later in it need the old path
  // back.
  setenv("PATH", saved.c_str(), 1);
}

}  // namespace
