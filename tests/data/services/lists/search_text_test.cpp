#include "data/search_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
  const char* input;
  const char* expected;
};

TEST(NormalizeText, CharacterRules) {
  const Case cases[] = {
      {"Eggs 2", "eggs "},                          // digit
      {"salt,pepper", "salt pepper"},               // comma
      {"d'abricot", "d abricot"},                   // apostrophe
      {"5\xE2\x82\xAC", " "},                      // digit and euro sign
      {"a\xC2\xA0" "b", "a b"},                    // no-break space
      {"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},  // é stays
      {"Stra\xC3\x9F" "e", "stra\xC3\x9F" "e"},    // ß stays
      {"\xC5\x92uf \xC5\x93uf", "\xC5\x93uf \xC5\x93uf"},  // Œ lower-cased, œ stays
      {"\xC5\xA0" "a\xC5\xBD" "b\xC5\xA1" "c\xC5\xBE" "d\xC5\xB8", " a b c d "},  // Š Ž š ž Ÿ
      {"\xC3\x90\xC3\x97\xC3\x98\xC3\x9E\xC3\xB0\xC3\xB7\xC3\xB8\xC3\xBE" "x", "  x"},    // eight blanks become two
      {"a         b", "a   b"},                     // nine blanks become three
      {"a--b", "a b"},
      {"a**b", "a b"},
      {"a----------b", "a b"},                      // the dash runs go first
      {"  Flour  ", " flour "},                     // not trimmed
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(fctNormalizeText(c.input), c.expected) << c.input;
}

TEST(NormalizeSearchText, TypedWordBecomesWhatTheStoredWordBecame) {
  const Case cases[] = {
      {"d'abricot", "d abricot"},
      {"  Cr\xC3\xA8me\xE2\x80\x93" "fra\xC3\xAE" "che ", "cr\xC3\xA8me fra\xC3\xAE" "che"},  // en dash
      {"pur\xC3\xA9" "e\xC2\xAD", "pur\xC3\xA9" "e"},  // soft hyphen
      {"--", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fctNormalizeSearchText(c.input), c.expected) << c.input;
    // The stored text of the same word holds the typed form.
    EXPECT_NE(fctNormalizeText(c.input).find(c.expected), std::string::npos) << c.input;
  }
}

TEST(EscapeQuotes, DoubleQuoteBecomesTwoApostrophes) {
  EXPECT_EQ(fctEscapeQuotes("plain"), "plain");
  EXPECT_EQ(fctEscapeQuotes("a \"b\""), "a ''b''");
}

}  // namespace
