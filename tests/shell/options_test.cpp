/*
 * Drives the options window as a user would, through its tabs, fields and buttons, then checks
 * what reached the settings file and the global variables. Each test hands a script to the modal
 * fake, and opening the window from the main window runs it; the scripts end by closing the window
 * with OK, Cancel or its close box. Checks placed after the script therefore see the state the
 * closed window left behind.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include "data/globals.h"
#include "data/settings.h"
#include "platform/settings/settings_file.h"
#include "shell/fmMain.h"
#include "shell/fmOption.h"
#include "shell/printer_devices.h"
#include "platform/vb/convert.h"
#include "shell_env.h"

namespace {

// The key code passed to pressKey; its second argument is the shift state, 2 for Ctrl and 3 for
// Ctrl with Shift.
constexpr int KeyTab = 9;

class Options : public ShellTest {
 protected:
  void SetUp() override {
    // The base comes first because it creates the data folder and the settings file. The database
    // must then exist before the main window starts up.
    ShellTest::SetUp();
    makeRecipes(schema::Version::V200);
    startProgram();
  }
  // Opens the options window and runs `script` in it.
  void withOptions(std::function<void(fmOption&)> script) {
    // The expectation has to be in place before the click, because the script runs while the
    // window is being shown. It has finished when this method returns, so scripts may capture
    // locals by reference.
    fakes.modal.expect<fmOption>(std::move(script));
    vb::form<fmMain>().mnuShowOption_Click();
  }
  // Loads the file afresh instead of asking the running program, so it proves what was really
  // saved. "<absent>" tells a value that was never written from one written empty.
  static std::string setting(const std::string& section, const std::string& name) {
    return settings::SettingsFile::load(settings::currentSettingsFile()).get(section, name).value_or("<absent>");
  }
};

TEST_F(Options, ApplyWithoutChangesWritesOnlyTheAlwaysWrittenValues) {
  withOptions([&](fmOption& o) {
    EXPECT_TRUE(o.picOptions(0).Visible());
    EXPECT_EQ(o.HelpContextID(), 9);
    // Apply saves and leaves the window open. Cancel then closes it without taking back what was
    // applied.
    o.cmdApply.click();
    o.cmdCancel.click();
  });
  // Absent yes/no values read as yes.
  EXPECT_EQ(setting("User", "QuantityDisplay"), "0");
  EXPECT_EQ(setting("User", "LanguageAsk"), "Y");
  EXPECT_EQ(setting("Print\\Style", "NutritionFacts"), "Y");
  EXPECT_EQ(setting("User", "Sound"), "Y");
  // The font page was never shown: the stored font stays.
  for (auto [section, name] : {std::pair{"Print\\Font", "Font"}, {"Print\\Margin", "Top"}, {"Email", "POP"},
                                {"Email", "Password"}, {"User", "Chef"}, {"User", "Language"},
                                {"Print\\Style", "Recipe"}, {"Print\\Style", "RecipeList"}})
    EXPECT_EQ(setting(section, name), "<absent>") << section << "\\" << name;
  // No default chef: no unnamed chef was added.
  EXPECT_EQ(vb::CLng(scalar("SELECT Count(*) FROM Source WHERE Source Is Null")), 0);
}

TEST_F(Options, MarginsTakeDigitsUpTo100) {
  withOptions([&](fmOption& o) {
    // Tabs count from 1 but picOptions counts from 0, so tab 5 shows picOptions(4).
    o.tbsOptions.clickTab(3);
    vb::TextBox& top = o.txMargin(0);
    top.focus();
    top.setText("");
    // The letter is dropped as it is typed, which leaves 101. The limit of 100 is not enforced
    // until the field loses the focus.
    top.typeText("1a01");
    EXPECT_EQ(top.Text(), "101");
    // Expected before the focus moves, because leaving the field with 101 brings up the message,
    // resets the text to 0 and returns the focus to the field.
    fakes.msgbox.expect(vb::vbOKOnly, text(1269));
    o.txMargin(1).focus();
    EXPECT_EQ(top.Text(), "0");
    EXPECT_EQ(o.activeControl(), &top);
    top.setText("007");
    o.cmdOK.click();
  });
  EXPECT_EQ(setting("Print\\Margin", "Top"), "7");
  EXPECT_EQ(gintMarginTop, 7);
}

TEST_F(Options, StyleTwoUnticksNutritionFacts) {
  withOptions([&](fmOption& o) {
    o.tbsOptions.clickTab(3);
    // Ticked first, so that the unticking by style 2 is a visible change.
    o.chkPrintNutritionFacts.setValue(vb::vbChecked);
    o.cmbStyleRecipe.chooseItem(2);
    EXPECT_EQ(o.chkPrintNutritionFacts.Value(), vb::vbUnchecked);
    EXPECT_FALSE(o.chkPrintNutritionFacts.Enabled());
    o.cmbStyleRecipe.chooseItem(0);
    EXPECT_TRUE(o.chkPrintNutritionFacts.Enabled());
    // Style 0 only enabled the box again; style 2 is chosen once more so that OK saves that style
    // together with "N".
    o.cmbStyleRecipe.chooseItem(2);
    o.cmdOK.click();
  });
  EXPECT_EQ(setting("Print\\Style", "NutritionFacts"), "N");
  EXPECT_EQ(setting("Print\\Style", "Recipe"), "2");
}

TEST_F(Options, MailSettingsAreTrimmedAndThePasswordStoredEncoded) {
  withOptions([&](fmOption& o) {
    o.txSmtp.setText("  smtp.example ");
    o.txPassword.setText("s3cret");
    o.txSenderEmail.setText(" me@example ");
    EXPECT_EQ(o.txPassword.displayText(), "******");
    o.cmdApply.click();
    // Apply also puts the trimmed server name back into its field. The sender address is the
    // exception and keeps its blanks, as the stored value below shows.
    EXPECT_EQ(o.txSmtp.Text(), "smtp.example");
    o.cmdCancel.click();
  });
  EXPECT_EQ(setting("Email", "Smtp"), "smtp.example");
  EXPECT_EQ(setting("Email", "SenderEmail"), " me@example ");
  EXPECT_EQ(setting("Email", "Password"), fctEncodePassword("s3cret"));
  EXPECT_NE(setting("Email", "Password"), "s3cret");
  EXPECT_EQ(gstrMailPassword, "s3cret");
}

// Typed with real keys, saved with OK, kept by the running program and read
// back by the next start, every character as typed.
TEST_F(Options, ANonLatinPasswordSurvivesTheOptionsWindowAndTheSettingsFile) {
  const std::string password = "Łódź-пароль";  // Łódź-пароль
  withOptions([&](fmOption& o) {
    // The Qt widget behind the form is used here, so the mouse and key events take the real input
    // path and not the form's test helpers.
    auto* window = static_cast<QWidget*>(o.nativeWindow());
    auto* tabs = window->findChild<QTabBar*>();
    // A failed ASSERT leaves only this lambda; the checks after withOptions still run.
    ASSERT_TRUE(tabs);
    // Qt counts tabs from 0, so this is the fourth page, unlike clickTab(3), which is the third.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(3).center());
    QLineEdit* box = nullptr;
    for (auto* edit : window->findChildren<QLineEdit*>())
      if (edit->echoMode() == QLineEdit::Password) box = edit;
    ASSERT_TRUE(box);
    QTest::mouseClick(box, Qt::LeftButton);
    // As the window system delivers letters: the key of the capital, the
    // character as text (keyClicks takes ASCII only).
    for (QChar c : QString::fromStdString(password))
      QTest::sendKeyEvent(QTest::Click, box, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
    EXPECT_EQ(o.txPassword.Text(), password);
    // The button is found by its caption, with the & mnemonic marks removed from both sides before
    // comparing.
    QPushButton* ok = nullptr;
    for (auto* button : window->findChildren<QPushButton*>())
      if (button->text().remove('&') == QString::fromStdString(o.cmdOK.Caption()).remove('&')) ok = button;
    ASSERT_TRUE(ok);
    QTest::mouseClick(ok, Qt::LeftButton);
  });
  EXPECT_EQ(gstrMailPassword, password);
  const std::string stored = setting("Email", "Password");
  EXPECT_EQ(stored.find(password), std::string::npos);
  // Cleared first, so the password seen after loading can only have come from the settings file.
  gstrMailPassword.clear();
  subLoadSettings();
  EXPECT_EQ(gstrMailPassword, password);
}

TEST_F(Options, DefaultLanguageAndChefAreStoredWhenChanged) {
  withOptions([&](fmOption& o) {
    o.tbsOptions.clickTab(2);
    // Row 1 is the second row; what gets stored is the language number in its first column, 2, not
    // the row index.
    o.sscmbLang.chooseRow(1);
    o.cmdOK.click();
  });
  EXPECT_EQ(setting("User", "Language"), "2");
  EXPECT_EQ(glngDefaultLanguage, 2);
  // The next opening shows that language, and its row is the current one.
  withOptions([&](fmOption& o) {
    EXPECT_EQ(o.sscmbLang.Columns(0).Text(), "2");
    o.cmdOK.click();
  });
}

TEST_F(Options, CtrlTabWrapsThePages) {
  withOptions([&](fmOption& o) {
    // Starts on the last of five pages: Ctrl+Tab wraps from 5 to 1, and Ctrl+Shift+Tab goes from 1
    // back to 5.
    o.tbsOptions.setSelectedItem(5);
    o.tbsOptions.focus();
    o.pressKey(KeyTab, 2);
    EXPECT_EQ(o.tbsOptions.SelectedItem().Index(), 1);
    o.pressKey(KeyTab, 3);
    EXPECT_EQ(o.tbsOptions.SelectedItem().Index(), 5);
    EXPECT_TRUE(o.picOptions(4).Visible());
    // A page that is not current is moved far off to the left, and the help button's topic follows
    // the page shown.
    EXPECT_EQ(o.picOptions(0).Left(), -20000);
    EXPECT_EQ(o.cmdHelp.HelpContextID(), 122);
    o.cmdCancel.click();
  });
}

TEST_F(Options, PrintingPageListsPrintersAndFonts) {
  gstrPrintFont = "DejaVu Serif";
  withOptions([&](fmOption& o) {
    // The two printers come from the source set in ShellTest::SetUp; the one with an empty port is
    // listed with "default" in its place.
    EXPECT_EQ(o.CmbPrinter.ListCount(), 2);
    EXPECT_EQ(o.CmbPrinter.Text(), "Laser on Office");
    EXPECT_EQ(o.CmbPrinter.List(1), "Inkjet on default");
    o.tbsOptions.clickTab(3);
    EXPECT_EQ(o.cmbFont.ListCount(), 3);
    EXPECT_EQ(o.cmbFont.Text(), "DejaVu Serif");  // the last entry
    // Leaving the page and coming back must not fill the font list a second time.
    o.tbsOptions.clickTab(1);
    o.tbsOptions.clickTab(3);
    EXPECT_EQ(o.cmbFont.ListCount(), 3);
    o.cmdApply.click();
    o.cmdCancel.click();
  });
  // Because the font page was shown, Apply stores the font although it did not change.
  EXPECT_EQ(setting("Print\\Font", "Font"), "DejaVu Serif");
}

TEST_F(Options, WithoutPrintersTheWindowStillOpensOnPageOne) {
  // Replaces the printers of the base fixture for this test; TearDown resets the source.
  setPrinterSource([] { return std::vector<sys::PrinterInfo>{}; });
  withOptions([&](fmOption& o) {
    EXPECT_EQ(o.CmbPrinter.ListCount(), 0);
    EXPECT_TRUE(o.picOptions(0).Visible());
    EXPECT_EQ(fakes.screen.pointer, vb::vbDefault);
    o.cmdCancel.click();
  });
}

TEST_F(Options, StatisticsCountRecipesPerLanguage) {
  withOptions([&](fmOption& o) {
    o.cmdUpdateStats.click();
    EXPECT_FALSE(o.cmdUpdateStats.Visible());
    ASSERT_EQ(o.ssStat.Rows(), 1);
    // All three recipes made in SetUp share one language, so they fall into a single row.
    EXPECT_EQ(o.ssStat.cellDisplay(0, 0), "3");
    EXPECT_EQ(o.ssStat.cellDisplay(0, 1), text(1267) + " English");
    o.cmdCancel.click();
  });
}

TEST_F(Options, TheRecipeMenuReachesTheWindowThroughTheRecipeWindow) {
  // The menu click goes to the recording recipe window, which notes "options" and calls the main
  // window's mnuShowOption_Click, and that opens the window.
  fakes.modal.expect<fmOption>([](fmOption& o) { o.closeBox(); });
  vb::form<fmMain>().mnuOptions.click();
  EXPECT_EQ(recipeWindow.calls.back(), "options");
  EXPECT_EQ(fakes.modal.shown(), std::vector<std::string>{"fmOption"});
}

TEST_F(Options, AListThatCannotBeReadIsReportedAndTheWindowStaysUsable) {
  // Changed only after start-up, so the program runs normally and the failure first appears when
  // the options window reads its lists. The printers do not come from the database and are still
  // listed.
  gstrDatabaseName = "Gone.cmc";
  fakes.msgbox.expect(vb::vbExclamation, text(TextOptionsLoadFailed)).containing();
  withOptions([&](fmOption& o) {
    EXPECT_TRUE(o.picOptions(0).Visible());
    EXPECT_EQ(o.CmbPrinter.ListCount(), 2);
    o.cmdCancel.click();
  });
}

TEST_F(Options, EachPageRendersTidily) {
  withOptions([&](fmOption& o) {
    // Fills the statistics before the pages are rendered. Only the success of the rendering is
    // checked, not how the pages look.
    o.cmdUpdateStats.click();
    for (int page = 1; page <= 5; ++page) {
      o.tbsOptions.clickTab(page);
      screenshot(o, "fmOption_" + std::to_string(page));
    }
    o.cmdCancel.click();
  });
}

}  // namespace
