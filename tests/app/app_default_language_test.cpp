// The program folder's set-up names a default recipe language where the
// settings name none, so a first start offers a language for new recipes.

#include <cstdlib>
#include <filesystem>

#include "app_env.h"
#include "platform/settings/registry.h"
#include "platform/settings/settings_file.h"
#include "support/temp_folder.h"
#include "user_input.h"
#if defined(COOKVAULT_APP_HAS_BROWSER) && defined(COOKVAULT_APP_HAS_EDITOR)
#include "browser/fmRecipe2.h"
#include "editor/fmEditRecipe.h"
#include "shell/fmLang.h"
#endif

namespace {

#if defined(COOKVAULT_APP_HAS_BROWSER) && defined(COOKVAULT_APP_HAS_EDITOR)

// Fault: the settings the set-up wrote named no default language: the
// new-recipe language dialog, Options and Maintenance > Units showed an
// empty language until the user chose one. The set-up now writes the first
// language of the shipped database, only where the settings name none.
TEST_F(AppFlow, TheSetUpGivesTheFirstShippedLanguageWhereTheSettingsNameNone) {
  const char* build = std::getenv("COOKVAULT_BUILD_DIR");
  if (!starter || !build) GTEST_SKIP() << "needs the build's starter database";
  const std::string home = temp.file("installed") + "/";
  const std::string ini = temp.file("installed.ini");
  struct Case {
    const char* settings;  // nullptr: no settings file yet
    const char* language;  // what the settings name afterwards
  };
  const Case cases[] = {
      {"[User]\nName=Ann\n", "1"},
      {"[user]\nLANGUAGE = \n[Path]\nProgram=x\n", "1"},
      {"[User]\nLanguage=2\nLanguage=\n", "1"},  // the last line wins: none named
      {"[User]\nLanguage=3\n", "3"},             // named: kept
      {nullptr, "1"},                            // a first installation
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings ? c.settings : "(no settings file)");
    std::filesystem::remove(ini);
    if (c.settings) temp.write("installed.ini", c.settings);
    const std::string install = "COOKVAULT_HOME='" + home + "' COOKVAULT_SETTINGS='" + ini + "' '" +
                                testing_support::sourceDir() + "/scripts/install-folder' '" + build + "' 2>/dev/null";
    ASSERT_EQ(std::system(install.c_str()), 0) << install;
    const settings::SettingsFile file = settings::SettingsFile::load(ini);
    EXPECT_EQ(file.get("User", "Language").value_or("(none)"), c.language);
    if (c.settings && std::string(c.settings).find("Ann") != std::string::npos) {
      EXPECT_EQ(file.get("User", "Name").value_or("(none)"), "Ann");
    }
  }

  // The program on the fresh installation: New recipe asks for the
  // language, and the dialog offers the first one.
  settings::useSettingsFile(ini);
  ASSERT_TRUE(startProgram());
  user::RealModalWindows modals;
  bool asked = false;
  user::whenModal<fmLang>([&](fmLang& l) {
    asked = true;
    EXPECT_EQ(l.sscmbLang.Text(), "English");
    user::click(l.cmdOK);
  });
  long created = 0;
  user::whenModal<fmEditRecipe>([&](fmEditRecipe& e) {
    created = e.recipeCode();
    EXPECT_EQ(e.lbLanguageVal.Caption(), "English");
    user::click(e.cmdCancel);
  });
  user::clickToolbarButton(vb::form<fmRecipe2>().tlbarDetails, "NewRecipe");
  EXPECT_TRUE(asked);
  EXPECT_EQ(rowsOf("SELECT Language FROM Recipe WHERE Code = " + std::to_string(created)),
            std::vector<std::string>{"1"});
}

#endif

}  // namespace
