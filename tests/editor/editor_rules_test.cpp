/*
 * Checks how typed procedure text is turned into its stored form and which keys are refused, by
 * calling the functions directly, with no window or database.
 */
#include <gtest/gtest.h>

#include <string>

#include "editor/editor_rules.h"

namespace {

const std::string Mark = "\xC2\xB6";

std::string breaks(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "\r\n";
  return s;
}
std::string marks(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += Mark;
  return s;
}

TEST(ProcedureToNote, StepsAreSeparatedBySingleMarks) {
  // Line breaks in a row fold into one mark, but only up to a limit: 28 give one mark and 29 give
  // two. A double quote becomes two single quotes.
  struct Case {
    std::string typed, stored;
  } cases[] = {
      {"  Mix.\r\n\r\nBake.\r\n\r\nServe.  ", "Mix." + Mark + "Bake." + Mark + "Serve."},
      {"Say \"cheese\"", "Say ''cheese''"},
      {"a" + breaks(28) + "b", "a" + Mark + "b"},
      {"a" + breaks(29) + "b", "a" + marks(2) + "b"},
      {"   ", ""},
      // Only blanks are trimmed: a trailing line break stays a mark.
      {"Stir\r\n", "Stir" + Mark},
  };
  for (const Case& c : cases) EXPECT_EQ(editor::fctProcedureToNote(c.typed), c.stored) << c.typed;
}

TEST(ForbiddenKeys, OnlyTheSevenCharacters) {
  // 0xB6 is the mark as a single character code, whereas Mark above holds its two UTF-8 bytes.
  for (int key : std::initializer_list<int>{'*', '#', '@', '&', '?', '"', 0xB6}) EXPECT_TRUE(editor::fctIsForbiddenKey(key)) << key;
  // Enter (13) and Backspace (8) arrive as keys too and must pass, or a box could not be edited.
  for (int key : std::initializer_list<int>{'a', '\'', '/', ' ', '1', 13, 8}) EXPECT_FALSE(editor::fctIsForbiddenKey(key)) << key;
}

}  // namespace
