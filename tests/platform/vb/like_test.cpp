/*
 * Checks wildcard matching under both comparison methods. Each table row runs twice, once for
 * binary and once for text comparison, so a row whose two results differ shows exactly where case
 * matters. Matching works on characters, not UTF-8 bytes, and a malformed pattern raises an error
 * instead of failing to match.
 */
#include "platform/vb/like.h"

#include <gtest/gtest.h>

#include "vb_test_util.h"

using vb::CompareMethod;

TEST(Like, AcceptanceCase) {
  // With no method given, the comparison is binary, so the capital C keeps the pattern from
  // matching.
  EXPECT_FALSE(vb::Like("Crème", "cr*"));
  EXPECT_FALSE(vb::Like("Crème", "cr*", CompareMethod::Binary));
  EXPECT_TRUE(vb::Like("Crème", "cr*", CompareMethod::Text));
}

TEST(Like, Patterns) {
  // In text mode the case is ignored before a negated list is applied, so "M" no longer matches
  // "[!a-z]". Accents still count: "é" lies outside a-z in both modes. A hyphen at either end of a
  // list is literal, and an empty list matches no characters at all.
  struct Case {
    const char* text;
    const char* pattern;
    bool binary, text_;
  } cases[] = {
      {"abc", "abc", true, true},
      {"abc", "ABC", false, true},
      {"abc", "a*", true, true},
      {"abc", "*c", true, true},
      {"abc", "*b*", true, true},
      {"abc", "*", true, true},
      {"", "*", true, true},
      {"", "", true, true},
      {"a", "", false, false},
      {"abc", "a?c", true, true},
      {"ac", "a?c", false, false},
      {"crème", "cr?me", true, true},  // ? is one character, not one byte
      {"a1c", "a#c", true, true},
      {"abc", "a#c", false, false},
      {"b", "[abc]", true, true},
      {"B", "[abc]", false, true},
      {"d", "[abc]", false, false},
      {"d", "[!abc]", true, true},
      {"b", "[!abc]", false, false},
      {"m", "[a-z]", true, true},
      {"M", "[a-z]", false, true},
      {"M", "[!a-z]", true, false},
      {"é", "[a-z]", false, false},
      {"É", "[à-ÿ]", false, true},
      {"-", "[-a]", true, true},
      {"-", "[a-]", true, true},
      {"*", "[*]", true, true},
      {"x", "[*]", false, false},
      {"?", "[?]", true, true},
      {"#", "[#]", true, true},
      {"[", "[[]", true, true},
      {"a]", "a]", true, true},
      {"ab", "a[]b", true, true},
      {"Salt, pepper", "*,*", true, true},
      {"Salt pepper", "*,*", false, false},
      {"RECIPE 12", "recipe ##", false, true},
      {"aaa", "*a*a*a*", true, true},
      {"aa", "*a*a*a*", false, false},
      {"mississippi", "*sip*", true, true},
      {"mississippi", "m*iss*ppi", true, true},
      {"mississippi", "m*x*", false, false},
      {"¶note", "¶*", true, true},
      {"a.b", "a.b", true, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(vb::Like(c.text, c.pattern, CompareMethod::Binary), c.binary) << c.text << " Like " << c.pattern;
    EXPECT_EQ(vb::Like(c.text, c.pattern, CompareMethod::Text), c.text_) << c.text << " Like " << c.pattern;
  }
}

TEST(Like, InvalidPatternsRaise93) {
  EXPECT_VB_ERROR(93, vb::Like("a", "[a"));
  EXPECT_VB_ERROR(93, vb::Like("a", "[z-a]"));
  // A closing bracket without an opening one is an ordinary character, so no error is expected.
  EXPECT_VB_ERROR(0, vb::Like("a", "]"));
}
