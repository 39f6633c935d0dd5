/*
 * Checks the option rules without a window: first the plain text and number functions, then the
 * saving of options in two steps. fctPlanOptionWrites compares the chosen values with the global
 * variables and returns a list of writes, and subRunSettingWrites stores that list and updates the
 * variables. The fixture sets those variables to fixed values and points the settings at a
 * temporary file, so each expected list can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "data/globals.h"
#include "support/temp_folder.h"
#include "data/settings.h"
#include "platform/settings/registry.h"
#include "shell/option_rules.h"

namespace {

TEST(PrinterEntry, SplitsAtTheLastOn) {
  std::string device, port;
  // The cut is at the last " on ", so the device keeps the " on " inside its own name, and the
  // blanks around the port are trimmed.
  ASSERT_TRUE(fctSplitPrinterEntry("Laser on desk on  Office 2 ", device, port));
  EXPECT_EQ(device, "Laser on desk");
  EXPECT_EQ(port, "Office 2");
  EXPECT_FALSE(fctSplitPrinterEntry("no separator", device, port));
  EXPECT_EQ(fctPrinterEntry("Laser", "default"), "Laser on default");
}

TEST(RecipeCount, GroupsThousandsWithApostrophes) {
  const std::map<long, std::string> cases = {
      {1, "1"}, {999, "999"}, {1000, "1'000"}, {1500, "1'500"}, {999999, "999'999"}, {1000000, "1'000'000"}};
  for (const auto& [n, text] : cases) EXPECT_EQ(fctFormatRecipeCount(n), text) << n;
}

TEST(MarginValue, WholeMillimetresEmptyIsZeroAndNoNumberIsRefused) {
  EXPECT_EQ(fctMarginValue(""), 0);
  EXPECT_EQ(fctMarginValue("007"), 7);
  EXPECT_EQ(fctMarginValue("101"), 101);
  // The comma is read as a decimal sign, and 1.5 becomes the whole number 2.
  EXPECT_EQ(fctMarginValue("1,5"), 2);
  // -1 marks text that is no number; empty text gives 0 instead, so the two cases stay distinct.
  EXPECT_EQ(fctMarginValue("12abc"), -1);
}

class OptionWrites : public ::testing::Test {
 protected:
  void SetUp() override {
    settings::useSettingsFile(folder.file("Cookvault.ini"));
    gintMarginTop = 10, gintMarginBottom = 20, gintMarginLeft = 15, gintMarginRight = 15;
    gstrPrintFont = "DejaVu Serif";
    gstrPOPServer = "pop.example", gstrSmtpServer = "smtp.example", gstrMailUser = "me";
    gstrMailPassword = "secret", gstrSenderEmail = " me@example ";
    gintQuantityDisplay = 1, gintStyleRecipeList = 1, gintStyleRecipe = 0;
    gstrDefaultChef = "Anna", glngDefaultLanguage = 2, gblnLanguageAsk = true;
    gblnNutritionFacts = true, gblnSound = false;
  }
  void TearDown() override { settings::useSettingsFile(""); }

  // What the window shows for the variables as they stand.
  static OptionChoices unchanged() {
    OptionChoices c;
    c.margins = {"10", "20", "15", "15"};
    c.font = gstrPrintFont;
    c.pop = gstrPOPServer, c.smtp = gstrSmtpServer, c.user = gstrMailUser;
    c.password = gstrMailPassword, c.sender = gstrSenderEmail;
    // These mirror the variables in another form: fractions stands for gintQuantityDisplay 1, and
    // doNotAskLanguage below is the inverse of gblnLanguageAsk.
    c.fractions = true, c.styleRecipeList = 1, c.styleRecipe = 0;
    c.chef = "Anna", c.language = 2, c.doNotAskLanguage = false;
    c.nutritionFacts = true, c.sound = false;
    return c;
  }
  // Flattens each write to section\name=value, so one comparison covers the content and the order
  // of the plan.
  static std::vector<std::string> names(const std::vector<SettingWrite>& writes) {
    std::vector<std::string> n;
    for (const auto& w : writes) n.push_back(w.section + "\\" + w.name + "=" + w.value);
    return n;
  }

  testing_support::TempFolder folder;
};

TEST_F(OptionWrites, NoChangeWritesOnlyTheEveryApplyValues) {
  OptionChoices c = unchanged();
  EXPECT_EQ(names(fctPlanOptionWrites(c)),
            (std::vector<std::string>{"User\\QuantityDisplay=1", "User\\LanguageAsk=Y",
                                      "Print\\Style\\NutritionFacts=Y", "User\\Sound=N"}));
  // Once the font list is loaded the font is planned too, ahead of the others, even though it has
  // not changed.
  c.fontListLoaded = true;
  EXPECT_EQ(names(fctPlanOptionWrites(c)).front(), "Print\\Font\\Font=DejaVu Serif");
  c.font = "";  // a loaded list with nothing chosen never wipes the stored font
  EXPECT_EQ(names(fctPlanOptionWrites(c)).size(), 4u);
}

TEST_F(OptionWrites, ChangedValuesAreSavedAndTheirVariablesFollow) {
  OptionChoices c = unchanged();
  // "007" becomes 7 against the stored 10 and "" becomes 0 against 20, so both are written. Left
  // and right still equal 15 and are skipped, which puts the password at index 2.
  c.margins = {"007", "", "15", "15"};
  c.password = "new pass";
  c.styleRecipe = 2, c.chef = "Ben", c.language = 3, c.doNotAskLanguage = true;
  const auto writes = fctPlanOptionWrites(c);
  const auto n = names(writes);
  EXPECT_EQ(n[0], "Print\\Margin\\Top=7");
  EXPECT_EQ(n[1], "Print\\Margin\\Bottom=0");
  EXPECT_EQ(n[2], "Email\\Password=" + fctEncodePassword("new pass"));
  subRunSettingWrites(writes);

  EXPECT_EQ(gintMarginTop, 7);
  EXPECT_EQ(gintMarginBottom, 0);
  // The variable keeps the plain password; only the stored value is encoded.
  EXPECT_EQ(gstrMailPassword, "new pass");
  EXPECT_EQ(fctGetSetting("Email", "Password"), fctEncodePassword("new pass"));
  EXPECT_NE(fctGetSetting("Email", "Password"), "new pass");
  EXPECT_EQ(gintStyleRecipe, 2);
  EXPECT_EQ(fctGetSetting("User", "Chef"), "Ben");
  EXPECT_EQ(fctGetSetting("User", "Language"), "3");
  EXPECT_EQ(glngDefaultLanguage, 3);
  EXPECT_EQ(fctGetSetting("User", "LanguageAsk"), "N");
  EXPECT_FALSE(gblnLanguageAsk);
  // Apply again: nothing but the every-Apply values is written.
  EXPECT_EQ(fctPlanOptionWrites(c).size(), 4u);
}

TEST_F(OptionWrites, AFailedSaveLeavesTheVariable) {
  // A folder where the file should be: the store cannot be written.
  std::filesystem::create_directories(folder.path() / "Cookvault.ini.d");
  settings::useSettingsFile(folder.file("Cookvault.ini.d"));
  OptionChoices c = unchanged();
  c.chef = "Ben";
  subRunSettingWrites(fctPlanOptionWrites(c));
  // The variable follows only a save that worked, so it still holds the old chef.
  EXPECT_EQ(gstrDefaultChef, "Anna");
}

}  // namespace
