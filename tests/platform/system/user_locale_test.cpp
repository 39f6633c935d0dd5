/*
 * Checks which decimal mark is derived from the locale variables, row by row in a changed
 * environment. LC_ALL outranks LC_NUMERIC, which outranks LANG, and the country counts too: de_DE
 * gives a comma but de_CH a point.
 */
#include "platform/system/user_locale.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/locale_env.h"

namespace {

TEST(UserLocale, TheDecimalMarkOfTheNumericLocale) {
  testing_support::LocaleEnv env("C.UTF-8");
  struct Case {
    const char* lcAll;
    const char* lcNumeric;
    const char* lang;
    char mark;
  } cases[] = {
      {nullptr, nullptr, "C", '.'},           {nullptr, nullptr, "C.UTF-8", '.'},
      {nullptr, nullptr, "POSIX", '.'},       {nullptr, nullptr, "en_US.UTF-8", '.'},
      {nullptr, nullptr, "en_GB", '.'},       {nullptr, nullptr, "fr_FR.UTF-8", ','},
      {nullptr, nullptr, "de_DE.UTF-8", ','}, {nullptr, nullptr, "de_CH.UTF-8", '.'},
      {nullptr, nullptr, "", '.'},            {nullptr, "de_DE.UTF-8", "en_US.UTF-8", ','},
      {"en_US.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8", '.'},
      {"", "fr_FR.UTF-8", "C", ','},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lcAll ? c.lcAll : "-") + " / " + (c.lcNumeric ? c.lcNumeric : "-") + " / " + c.lang);
    testing_support::LocaleEnv::use(c.lang);
    // A null entry sets nothing, while an empty string sets the variable to empty; in the last row
    // the empty LC_ALL is passed over and LC_NUMERIC decides.
    if (c.lcAll) setenv("LC_ALL", c.lcAll, 1);
    if (c.lcNumeric) setenv("LC_NUMERIC", c.lcNumeric, 1);
    EXPECT_EQ(sys::userDecimalMark(), c.mark);
  }
}

}  // namespace
