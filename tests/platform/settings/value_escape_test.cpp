#include <gtest/gtest.h>

#include "platform/settings/settings_file.h"

using settings::escapeValue;
using settings::unescapeValue;

TEST(ValueEscape, EveryByteSurvives) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  std::string escaped = escapeValue(all);
  EXPECT_EQ(unescapeValue(escaped), all);
  // The stored form is one line of valid text.
  EXPECT_EQ(escaped.find('\n'), std::string::npos);
  EXPECT_EQ(escaped.find('\r'), std::string::npos);
  // A scrambled password: reversed, arbitrary high bytes.
  std::string scrambled = "\xAC\xAE\xB0\x00\x7F\\x41 ";
  EXPECT_EQ(unescapeValue(escapeValue(scrambled)), scrambled);
}

TEST(ValueEscape, StoredForms) {
  struct Case {
    std::string raw, stored;
  } cases[] = {
      {"/home/ann/Cookvault/", "/home/ann/Cookvault/"},
      {"C:\\Recipes\\", "C:\\\\Recipes\\\\"},
      {"a\tb\r\n", "a\\x09b\\x0D\\x0A"},
      {"cr\xC3\xA8me", "cr\xC3\xA8me"},    // UTF-8 stays readable
      {"\xE8t\xE9", "\\xE8t\\xE9"},        // Latin-1 bytes do not
      {"\xC0\xAF", "\\xC0\\xAF"},          // overlong form
      {"\xED\xA0\x80", "\\xED\\xA0\\x80"},  // surrogate
      {" two  blanks ", "\\x20two  blanks\\x20"},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(escapeValue(c.raw), c.stored) << c.raw;
    EXPECT_EQ(unescapeValue(c.stored), c.raw) << c.stored;
  }
  // Hand-edited files: a lone or unknown escape stays as written.
  EXPECT_EQ(unescapeValue("a\\b\\xZZ\\"), "a\\b\\xZZ\\");
}
