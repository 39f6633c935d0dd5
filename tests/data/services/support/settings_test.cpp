/*
 * Checks the settings store and the password transform. The store tests write an ini file or save
 * single values, run subLoadSettings and compare the global variables it fills. The fixture
 * redirects the store to a file in a temporary folder and supplies a fixed user and computer name,
 * so the results do not depend on the machine. The transform tests need no store and call the
 * encode and decode functions directly.
 */
#include "data/settings.h"

#include <gtest/gtest.h>

#include "data/globals.h"
#include "platform/settings/registry.h"
#include "platform/system/identity.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"
#include "test_catalogue.h"

namespace {

class SettingsStore : public ::testing::Test {
 protected:
  void SetUp() override {
    settings::useSettingsFile(folder_.file("Cookvault.ini"));
    useIdentity(&identity_);
  }
  // The identity is a member of the fixture and the file lies in its folder, so both are detached
  // before the fixture is destroyed.
  void TearDown() override {
    useIdentity(nullptr);
    settings::useSettingsFile("");
  }
  // Writes the settings file as the installer would.
  void writeFile(const std::string& content) { folder_.write("Cookvault.ini", content); }

  TempFolder folder_;
  sys::FixedIdentity identity_{"cook", "kitchen-pc"};
};

TEST_F(SettingsStore, LoaderConvertsEachRowAsStored) {
  writeFile(
      "[Path]\nProgram=/opt/cv/\nDatabase=/data/\nDatabaseName=Recipes.cmc\n"
      "[Email]\nSmtp=smtp.example.org\n"
      "[Print\\Margin]\nTop=10\nBottom=12\nLeft=2.5\nRight=3.5\n"
      "[Print\\Font]\nFont=DejaVu Serif\n"
      "[Print\\Style]\nRecipeList=2abc\nRecipe=1.5\nNutritionFacts=N\n"
      "[User]\nQuantityDisplay=1\nName=Ann\nChef=Ann B.\nLanguage=7\nLanguageAsk=n\n");
  // Values are converted one by one: the text 2abc gives 2, and 1.5 rounds to the even 2.
  subLoadSettings();
  EXPECT_EQ(gstrWindowsUser, "cook");
  EXPECT_EQ(gstrComputerName, "kitchen-pc");
  EXPECT_EQ(gstrProgramPath, "/opt/cv/");
  EXPECT_EQ(gstrDatabaseName, "Recipes.cmc");
  EXPECT_EQ(gstrSmtpServer, "smtp.example.org");
  EXPECT_EQ(gstrPOPServer, "");
  EXPECT_EQ(gintMarginTop, 10);
  EXPECT_EQ(gintMarginLeft, 2);  // halves to even
  EXPECT_EQ(gintMarginRight, 4);
  EXPECT_EQ(gstrPrintFont, "DejaVu Serif");  // the section name compares without case
  EXPECT_EQ(gintStyleRecipeList, 2);  // the leading number
  EXPECT_EQ(gintStyleRecipe, 2);
  EXPECT_FALSE(gblnNutritionFacts);
  EXPECT_EQ(gintQuantityDisplay, 1);
  EXPECT_EQ(gstrDefaultChef, "Ann B.");
  EXPECT_EQ(glngDefaultLanguage, 7);
  EXPECT_TRUE(gblnLanguageAsk);  // only "N" is no
  EXPECT_TRUE(gblnSound);        // absent
}

TEST_F(SettingsStore, BadValueLeavesLaterSettingsLoaded) {
  writeFile(
      "[Print\\Margin]\nTop=\nBottom=abc\nLeft=99999\nRight=5\n"
      "[Print\\Style]\nRecipe=\n"
      "[User]\nChef=Ann\nLanguage=x\nLanguageAsk=N\nSound=N\n");
  // A value set beforehand shows that the empty Top entry is loaded as 0 and does not leave the
  // old margin standing.
  gintMarginTop = 33;
  subLoadSettings();
  EXPECT_EQ(gintMarginTop, 0);
  EXPECT_EQ(gintMarginBottom, 0);
  EXPECT_EQ(gintMarginLeft, 0);  // out of range
  EXPECT_EQ(gintMarginRight, 5);
  EXPECT_EQ(gintStyleRecipe, 0);
  EXPECT_EQ(gstrDefaultChef, "Ann");
  EXPECT_EQ(glngDefaultLanguage, 0);
  EXPECT_FALSE(gblnLanguageAsk);
  EXPECT_FALSE(gblnSound);
}

TEST_F(SettingsStore, SaveAndReadBack) {
  // A value that was never saved reads as empty text.
  EXPECT_EQ(fctGetSetting("User", "Chef"), "");
  EXPECT_TRUE(fctSaveSetting("Print\\Margin", "Top", "15"));  // the section is created
  // The outer blanks and the quotes are part of the value and must come back unchanged.
  EXPECT_TRUE(fctSaveSetting("User", "Chef", " Ann \"B\" "));
  EXPECT_EQ(fctGetSetting("print\\margin", "TOP"), "15");
  EXPECT_EQ(fctGetSetting("User", "Chef"), " Ann \"B\" ");
}

TEST_F(SettingsStore, SaveReportsAStoreThatCannotBeWritten) {
  // An ordinary file stands where the path needs a folder, so the write fails whatever rights the
  // user has.
  folder_.write("not-a-folder", "x");
  settings::useSettingsFile(folder_.file("not-a-folder/Cookvault.ini"));
  EXPECT_FALSE(fctSaveSetting("User", "Chef", "Ann"));
  EXPECT_EQ(fctGetSetting("User", "Chef"), "");
}

TEST_F(SettingsStore, NumberValueReadsAsDecimalText) {
  // This call takes the full key path, so the prefix that fctSaveSetting callers leave out is
  // added here.
  EXPECT_EQ(subSetKeyValue(std::string(settings::CookvaultKeyPath) + "User", "Language", 7, settings::REG_DWORD),
            settings::ERROR_SUCCESS);
  EXPECT_EQ(fctGetSetting("User", "Language"), "7");
  subLoadSettings();
  EXPECT_EQ(glngDefaultLanguage, 7);
}

TEST_F(SettingsStore, PasswordSurvivesTheStore) {
  const std::string password = "p\xC3\xA4ss w\"rd\x01";
  // The older form (the transform over Windows-1252) reads as it was written.
  ASSERT_TRUE(fctSaveSetting("Email", "Password", vb::CStr(fctEncodeValue(password))));
  subLoadSettings();
  EXPECT_EQ(gstrMailPassword, password);
}

TEST(PasswordTransform, AbcGivesKnownCodes) {
  const std::string encoded = fctEncodeString("abc");
  // The input codes are 97, 98 and 99, so the results differ from them by 75, 76 and 77. Fixed
  // codes matter because a changed transform could still decode its own output but not passwords
  // already stored.
  ASSERT_EQ(vb::Len(encoded), 3);
  EXPECT_EQ(vb::Asc(vb::Mid(encoded, 1, 1)), 172);
  EXPECT_EQ(vb::Asc(vb::Mid(encoded, 2, 1)), 174);
  EXPECT_EQ(vb::Asc(vb::Mid(encoded, 3, 1)), 176);
  EXPECT_EQ(fctDecodeString(encoded), "abc");
  EXPECT_EQ(fctEncodeString(""), "");
}

TEST(PasswordTransform, EveryCodeRoundTrips) {
  std::string all;
  for (int code = 0; code < 256; ++code) all += vb::Chr(code);
  for (int code = 0; code < 256; ++code) {
    const std::string one = vb::Chr(code);
    EXPECT_EQ(fctDecodeString(fctEncodeString(one)), one) << code;
  }
  // The codes are tried alone and then as one long string, which also covers characters at later
  // positions. The last check rules out a transform that returns its input.
  EXPECT_EQ(fctDecodeString(fctEncodeString(all)), all);
  EXPECT_NE(fctEncodeString(all), all);
}

TEST(PasswordTransform, VariantSubtypes) {
  // Null stays Null, while Empty and Boolean values both give Empty. The numbers and the date must
  // keep their subtype and decode to the exact value, including the quarter day in 45000.25, which
  // is six in the morning.
  EXPECT_TRUE(fctEncodeValue(vb::Variant::null()).isNull());
  EXPECT_TRUE(fctEncodeValue(vb::Variant()).isEmpty());
  EXPECT_TRUE(fctEncodeValue(true).isEmpty());
  for (const vb::Variant& v : {vb::Variant(12.5), vb::Variant(123456), vb::Variant::integer(-7),
                               vb::Variant::date(45000.25)}) {
    const vb::Variant encoded = fctEncodeValue(v);
    EXPECT_EQ(encoded.type(), v.type());
    EXPECT_NE(encoded, v);
    EXPECT_EQ(fctDecodeValue(encoded), v);
  }
}

}  // namespace
