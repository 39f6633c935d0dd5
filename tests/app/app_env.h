#pragma once
// The program as a user starts it, offscreen: a temporary program folder
// laid out as the installation does (starter and nutrient databases, Inbox,
// Outbox, Photos, help pages), a settings file naming it, the shipped text
// catalogue, and the window layer's fakes. The windows are the real ones
// the program links; nothing here replaces a hook.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/forms/forms.h"
#include "platform/forms/testing_gtest.h"
#include "platform/vb/variant.h"
#include "support/locale_env.h"
#include "support/temp_folder.h"

// A flow runs when the program links the subsystems it reaches
// (COOKVAULT_APP_HAS_BROWSER, _EDITOR, _LISTS, _PRINTING, _EXCHANGE); the
// test program is linked as the program is.

// Rows of a query on the open database as "a|b|c": Null as <null>, numbers
// rounded to two decimals.
std::vector<std::string> rowsOf(const std::string& sql);
// The first value of `sql` read from the database file itself, after the
// program let it go (-1 when there is none).
double fileNumber(const std::string& file, const std::string& sql);

class AppFlow : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The locale the program starts in (LANG; LC_ALL and LC_NUMERIC unset), the
  // same whatever the machine's.
  virtual std::string localeName() const { return "C.UTF-8"; }
  // Writes the settings file; `extra` adds sections of its own.
  void writeSettings(const std::string& extra = "");
  // Starts the program as main() does; false when the start-up ended it.
  bool startProgram();
  // Puts the recipe on show and the `recipes - 1` after it into the basket,
  // as the user does with the basket toolbar and Recipe > Next.
  void fillBasket(int recipes);
  // Shows the recipe of that name with a click on its row in the recipe
  // list; its code.
  long chooseRecipe(const std::string& name);
  // Renders a window to <build>/screens/<name>.png.
  void screenshot(vb::Form& form, const std::string& name);
  std::string text(long number) const;
  // The first value of the first row of `sql` on the open database.
  vb::Variant scalar(const std::string& sql) const;
  long count(const std::string& table, const std::string& where = "") const;

  std::optional<testing_support::LocaleEnv> locale;
  testing_support::TempFolder temp;
  // The program folder; the database lives in it, as installed.
  std::string program, data;
  // True when the starter database of the build is used, false for the
  // fixture of twelve recipes.
  bool starter = false;
  vb::test::GTestFakes fakes;
};

// The program started on the starter database, the recipe "Lentil soup" on
// show (its code in `recipe`); skipped without the starter database.
class LentilSoupFlow : public AppFlow {
 protected:
  void SetUp() override {
    AppFlow::SetUp();
    if (!starter) GTEST_SKIP() << "needs the starter database";
    ASSERT_TRUE(startProgram());
    recipe = chooseRecipe("Lentil soup");
  }
  long recipe = 0;
};
