/*
 * Checks the string functions on UTF-8 text, with lengths and positions counted in characters and
 * positions starting at 1. Comparison is binary unless text mode is asked for, and text mode
 * ignores case but not accents. Arguments outside the permitted range raise error 5, while a
 * position beyond the end just gives an empty or zero result. The later tests cover the character
 * codes, where Windows-1252 numbers and Unicode code points have to be kept apart, and finally
 * bytes that aren't valid UTF-8.
 */
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

#include "vb_test_util.h"

using vb::CompareMethod;

TEST(Strings, LengthCountsCharacters) {
  // Each code point counts as one, however many bytes it takes: "€" has three bytes and the emoji
  // four, yet both have length 1. A line break written as "\r\n" counts as two.
  struct Case {
    const char* s;
    long len;
  } cases[] = {
      {"", 0}, {"abc", 3}, {"crème", 5}, {"¶¤é", 3}, {"€", 1}, {"日本", 2}, {"😀", 1}, {"a\tb\r\n", 5},
  };
  for (const auto& c : cases) EXPECT_EQ(vb::Len(c.s), c.len) << c.s;
}

TEST(Strings, LeftMidRight) {
  EXPECT_EQ(vb::Mid("crème", 3, 2), "èm");
  // Lengths that reach past the end are cut to what is there, and a start past the end gives an
  // empty string. Only a start below 1 or a negative length is an error.
  struct Case {
    std::string got, want;
  } cases[] = {
      {vb::Left("crème", 3), "crè"},
      {vb::Left("crème", 0), ""},
      {vb::Left("crème", 99), "crème"},
      {vb::Right("crème", 3), "ème"},
      {vb::Right("crème", 0), ""},
      {vb::Right("crème", 9), "crème"},
      {vb::Mid("crème", 3), "ème"},
      {vb::Mid("crème", 5, 9), "e"},
      {vb::Mid("crème", 6), ""},
      {vb::Mid("crème", 9, 2), ""},
      {vb::Mid("crème", 1, 0), ""},
      {vb::Mid("", 1, 1), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
  EXPECT_VB_ERROR(5, vb::Mid("abc", 0, 1));
  EXPECT_VB_ERROR(5, vb::Mid("abc", 1, -1));
  EXPECT_VB_ERROR(5, vb::Left("abc", -1));
  EXPECT_VB_ERROR(5, vb::Right("abc", -1));
}

TEST(Strings, InStr) {
  // "brû" is found at 7 because "è" counts as one character; a byte offset would give 8. An empty
  // search text is found at the start position itself, up to one past the end, so 4 works for
  // "abc" and 5 gives 0. In an empty string nothing is found, not even an empty text.
  struct Case {
    long start;
    const char* s;
    const char* find;
    CompareMethod cmp;
    long pos;
  } cases[] = {
      {1, "crème brûlée", "brû", CompareMethod::Binary, 7},
      {1, "crème brûlée", "BRÛ", CompareMethod::Binary, 0},
      {1, "crème brûlée", "BRÛ", CompareMethod::Text, 7},
      {1, "CRÈME", "è", CompareMethod::Text, 3},
      {1, "abcabc", "c", CompareMethod::Binary, 3},
      {4, "abcabc", "c", CompareMethod::Binary, 6},
      {7, "abcabc", "c", CompareMethod::Binary, 0},
      {1, "abc", "", CompareMethod::Binary, 1},
      {3, "abc", "", CompareMethod::Binary, 3},
      {4, "abc", "", CompareMethod::Binary, 4},
      {5, "abc", "", CompareMethod::Binary, 0},
      {1, "", "", CompareMethod::Binary, 0},
      {1, "", "a", CompareMethod::Binary, 0},
      {1, "a or b", " or ", CompareMethod::Binary, 2},
      {1, "x¶y", "¶", CompareMethod::Binary, 2},
  };
  for (const auto& c : cases) EXPECT_EQ(vb::InStr(c.start, c.s, c.find, c.cmp), c.pos) << c.s << " / " << c.find;
  EXPECT_EQ(vb::InStr("abc", "c"), 3);
  EXPECT_VB_ERROR(5, vb::InStr(0, "abc", "a"));
}

TEST(Strings, InStrRev) {
  // A start of -1 means the last character. The whole match has to lie at or before the start: in
  // "abcabc" the second "bc" covers 5 and 6, so a search from 5 falls back to 2. A start beyond
  // the end finds nothing instead of being cut to the length.
  struct Case {
    const char* s;
    const char* find;
    long start;
    CompareMethod cmp;
    long pos;
  } cases[] = {
      {"C:\\dir\\pic.jpg", "\\", -1, CompareMethod::Binary, 7},
      {"a\\b\\c", "\\", 3, CompareMethod::Binary, 2},
      {"abcabc", "bc", -1, CompareMethod::Binary, 5},
      {"abcabc", "bc", 5, CompareMethod::Binary, 2},  // must end at or before 5
      {"abcabc", "bc", 6, CompareMethod::Binary, 5},
      {"abcABC", "abc", -1, CompareMethod::Text, 4},
      {"abcABC", "abc", -1, CompareMethod::Binary, 1},
      {"crème", "è", -1, CompareMethod::Binary, 3},
      {"abc", "", -1, CompareMethod::Binary, 3},
      {"abc", "x", -1, CompareMethod::Binary, 0},
      {"abc", "a", 9, CompareMethod::Binary, 0},
      {"", "a", -1, CompareMethod::Binary, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(vb::InStrRev(c.s, c.find, c.start, c.cmp), c.pos) << c.s;
  EXPECT_VB_ERROR(5, vb::InStrRev("abc", "a", 0));
}

TEST(Strings, CaseMapping) {
  // Mapping goes character by character, so the length in characters stays the same and "ß", whose
  // capital form would be "SS", is left alone. Text already in the wanted case must pass through
  // unchanged.
  struct Case {
    const char* in;
    const char* upper;
    const char* lower;
  } cases[] = {
      {"Crème Brûlée", "CRÈME BRÛLÉE", "crème brûlée"},
      {"ÀÉÎÕÜÇÑØÅÆÞ", "ÀÉÎÕÜÇÑØÅÆÞ", "àéîõüçñøåæþ"},
      {"œšžÿ", "ŒŠŽŸ", "œšžÿ"},  // Windows-1252 letters outside Latin-1
      {"straße", "STRAßE", "straße"},  // one character to one
      {"Ελλάδα", "ΕΛΛΆΔΑ", "ελλάδα"},
      {"Москва", "МОСКВА", "москва"},
      {"1 + 2 ¶", "1 + 2 ¶", "1 + 2 ¶"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(vb::UCase(c.in), c.upper) << c.in;
    EXPECT_EQ(vb::LCase(c.in), c.lower) << c.in;
  }
}

TEST(Strings, TextCompareIgnoresCaseOnly) {
  // Binary order follows the code points, so the sign depends on the letter pair: "a" comes after
  // "A", but "ÿ" (U+00FF) comes before "Ÿ" (U+0178). In text mode such pairs are equal, while "e"
  // and "é" remain different. A string sorts after its own prefix.
  struct Case {
    const char* a;
    const char* b;
    int binary, text;
  } cases[] = {
      {"abc", "ABC", 1, 0},  {"Œuvre", "œUVRE", -1, 0}, {"é", "É", 1, 0},  {"e", "é", -1, -1},
      {"a", "b", -1, -1},    {"abc", "abcd", -1, -1},   {"", "", 0, 0},    {"ÿ", "Ÿ", -1, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(vb::StrComp(c.a, c.b, CompareMethod::Binary), c.binary) << c.a << " " << c.b;
    EXPECT_EQ(vb::StrComp(c.a, c.b, CompareMethod::Text), c.text) << c.a << " " << c.b;
  }
  EXPECT_TRUE(vb::textEquals("CRÈME", "crème", CompareMethod::Text));
  EXPECT_FALSE(vb::textEquals("CRÈME", "crème"));
}

TEST(Strings, TrimRemovesBlanksOnly) {
  // Only the ordinary space is removed. Tabs, line breaks and the no-break space count as content
  // and also shield any blanks behind them.
  EXPECT_EQ(vb::Trim("  a b  "), "a b");
  EXPECT_EQ(vb::LTrim("  a  "), "a  ");
  EXPECT_EQ(vb::RTrim("  a  "), "  a");
  EXPECT_EQ(vb::Trim("\ta\t"), "\ta\t");
  EXPECT_EQ(vb::Trim(" \r\n"), "\r\n");
  EXPECT_EQ(vb::Trim("   "), "");
  EXPECT_EQ(vb::Trim(""), "");
  EXPECT_EQ(vb::Trim("\xC2\xA0x"), "\xC2\xA0x");  // no-break space stays
}

TEST(Strings, Replace) {
  // The count limits replacements from the left, with -1 for no limit. A start cuts the result
  // too: from 3, "abcabc" is reduced to "cabc" and then becomes "cxbc", and a start past the end
  // leaves nothing. An empty search text changes nothing.
  struct Case {
    std::string got, want;
  } cases[] = {
      {vb::Replace("a,b,,c", ",", " AND "), "a AND b AND  AND c"},
      {vb::Replace("Crème crème", "crème", "x"), "Crème x"},
      {vb::Replace("Crème crème", "CRÈME", "x", 1, -1, CompareMethod::Text), "x x"},
      {vb::Replace("aaaa", "a", "b", 1, 2), "bbaa"},
      {vb::Replace("abcabc", "a", "x", 3), "cxbc"},  // VB drops what precedes start
      {vb::Replace("abc", "", "x"), "abc"},
      {vb::Replace("", "a", "x"), ""},
      {vb::Replace("abc", "b", ""), "ac"},
      {vb::Replace("abc", "a", "x", 9), ""},
      {vb::Replace("it's", "'", "''"), "it''s"},
      {vb::Replace("ÀbÀ", "à", "a", 1, -1, CompareMethod::Text), "aba"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(Strings, SplitAndJoin) {
  using V = std::vector<std::string>;
  EXPECT_EQ(vb::Split("a,b,,c", ","), (V{"a", "b", "", "c"}));
  EXPECT_EQ(vb::Split("salt or pepper or herbs", " or "), (V{"salt", "pepper", "herbs"}));
  EXPECT_EQ(vb::Split("one two"), (V{"one", "two"}));
  // Empty text gives no elements at all, whereas a lone delimiter gives two empty ones.
  EXPECT_EQ(vb::Split(""), V{});
  EXPECT_EQ(vb::Split("abc", ""), V{"abc"});
  // With a limit, the last element keeps the rest unsplit, delimiters included; a limit of 0 gives
  // an empty list.
  EXPECT_EQ(vb::Split("a,b,c", ",", 2), (V{"a", "b,c"}));
  EXPECT_EQ(vb::Split("a,b,c", ",", 0), V{});
  EXPECT_EQ(vb::Split("aXbxc", "x", -1, CompareMethod::Text), (V{"a", "b", "c"}));
  EXPECT_EQ(vb::Split("¶a¶b", "¶"), (V{"", "a", "b"}));
  EXPECT_EQ(vb::Split(",", ","), (V{"", ""}));
  EXPECT_EQ(vb::Join(V{"a", "b", "c"}, "\t"), "a\tb\tc");
  EXPECT_EQ(vb::Join(V{"a", "b"}), "a b");
  EXPECT_EQ(vb::Join(V{}, ","), "");
  EXPECT_EQ(vb::Join(vb::Split("x;y;z", ";"), ";"), "x;y;z");
}

TEST(Strings, RepetitionAndReverse) {
  // Only the first character of the text is repeated. A number is taken as a Windows-1252 code, so
  // 182 gives "¶". Empty text has no first character, which is why it raises an error below.
  EXPECT_EQ(vb::String(3, "ab"), "aaa");
  EXPECT_EQ(vb::String(2, "é"), "éé");
  EXPECT_EQ(vb::String(3, 182), "¶¶¶");
  EXPECT_EQ(vb::String(0, "x"), "");
  EXPECT_EQ(vb::Space(3), "   ");
  EXPECT_EQ(vb::Space(0), "");
  EXPECT_EQ(vb::StrReverse("crème"), "emèrc");
  EXPECT_VB_ERROR(5, vb::String(2, ""));
  EXPECT_VB_ERROR(5, vb::Space(-1));
}

TEST(Strings, AscAndChrInWindows1252) {
  // The codes from 128 to 159 are where Windows-1252 departs from Unicode: "€" is 128 here but
  // U+20AC there. Asc, Chr and keyAsciiOf have to agree on each row.
  struct Case {
    const char* ch;
    int code;
  } cases[] = {
      {"A", 65}, {"a", 97},   {"¶", 182}, {"¤", 164}, {"é", 233}, {"€", 128}, {"Œ", 140},
      {"Ÿ", 159}, {"ÿ", 255}, {"\t", 9}, {"\r", 13},  {"\"", 34}, {"*", 42},  {"’", 146},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(vb::Asc(c.ch), c.code) << c.ch;
    EXPECT_EQ(vb::Chr(c.code), c.ch) << c.code;
    EXPECT_EQ(vb::keyAsciiOf(c.ch), c.code) << c.ch;
  }
  EXPECT_EQ(vb::Asc("élan"), 233);  // the first character
  EXPECT_EQ(vb::Asc("日"), 63);     // not in Windows-1252: "?"
  // Without a character the key code is 0, where Asc raises an error.
  EXPECT_EQ(vb::keyAsciiOf(""), 0);
  // A key types a character outside Windows-1252 with its code point, and
  // Delete none.
  EXPECT_EQ(vb::keyAsciiOf("日"), 0x65E5);
  EXPECT_EQ(vb::keyAsciiText(0x65E5), "日");
  // A number below 256 is read as a Windows-1252 code, so 128 gives the euro sign, not the control
  // character U+0080.
  EXPECT_EQ(vb::keyAsciiText(128), "€");
  EXPECT_EQ(vb::keyAsciiOf("\x7f"), 0);
  // The explicit length is needed, because a string built from the bare literal would end at the
  // zero and be empty.
  EXPECT_EQ(vb::Chr(0), std::string(1, '\0'));
  EXPECT_VB_ERROR(5, vb::Asc(""));
  EXPECT_VB_ERROR(5, vb::Chr(256));
  EXPECT_VB_ERROR(5, vb::Chr(-1));
}

TEST(Strings, AscWAndChrW) {
  EXPECT_EQ(vb::AscW("€"), 0x20AC);
  EXPECT_EQ(vb::AscW("é"), 233);
  EXPECT_EQ(vb::ChrW(0x20AC), "€");
  EXPECT_EQ(vb::ChrW(182), "¶");
  // The negative number wraps by 65536: 65536 - 3 = 65533, which is 0xFFFD.
  EXPECT_EQ(vb::ChrW(-3), "\uFFFD");  // VB's Integer form: -3 is &HFFFD
  EXPECT_VB_ERROR(5, vb::AscW(""));
  // 0xD800 is half of a surrogate pair and no character by itself.
  EXPECT_VB_ERROR(5, vb::ChrW(0xD800));
}

TEST(Strings, Windows1252Conversion) {
  const std::string utf8 = "Crème ¶ 5 € ¤ œ";
  const std::string bytes = vb::toWindows1252(utf8);
  EXPECT_EQ(bytes, "Cr\xE8me \xB6 5 \x80 \xA4 \x9C");
  EXPECT_EQ(vb::fromWindows1252(bytes), utf8);
  EXPECT_EQ(vb::toWindows1252("日本"), "??");
  std::string all;
  // The counter is an int so that it can reach 256 and end the loop. The range includes the few
  // bytes to which Windows-1252 assigns no character, and these must survive the round trip too.
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  EXPECT_EQ(vb::toWindows1252(vb::fromWindows1252(all)), all);  // every byte round-trips
  EXPECT_EQ(vb::windows1252Of(U'\u20AC'), 128);
  // A single lookup reports a missing character as -1, while converting a whole string puts "?" in
  // its place.
  EXPECT_EQ(vb::windows1252Of(U'\u0100'), -1);
  EXPECT_EQ(vb::unicodeOfWindows1252(0x80), U'\u20AC');
}

TEST(Strings, Utf8RoundTripKeepsInvalidBytes) {
  // The literal is split because "\xFFb" would be read as one longer hex escape. 0xFF never occurs
  // in UTF-8, and 0xC3 needs a second byte that isn't there; each counts as one character and must
  // come back unchanged.
  const std::string odd = "a\xFF" "b\xC3";
  EXPECT_EQ(vb::Len(odd), 4);
  EXPECT_EQ(vb::toUtf8(vb::toUtf32(odd)), odd);
  EXPECT_EQ(vb::Mid(odd, 2, 1), "\xFF");
}
