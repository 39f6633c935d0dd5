/*
 * Stateless text helpers: one tests a single key code, the other folds multi-line text into one
 * line with marks between its steps.
 */
#include "editor/editor_rules.h"

#include "data/search_text.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"

namespace editor {

namespace {
constexpr const char* Mark = "\xC2\xB6";  // ¶
}

bool fctIsForbiddenKey(int KeyAscii) {
  switch (KeyAscii) {
    case '*': case '#': case '@': case '&': case '?': case '"': case 0xB6:
      return true;
    default:
      return false;
  }
}

std::string fctProcedureToNote(const std::string& text) {
  std::string note = fctEscapeQuotes(vb::Trim(text));
  note = vb::Replace(note, "\r\n", Mark);
  const std::string three = std::string(Mark) + Mark + Mark, two = std::string(Mark) + Mark;
  // A run of 11 marks shrinks to 5, 3, then 1; a run of 4 stops at 2, which the last replacement
  // joins.
  for (int pass = 0; pass < 3; ++pass) note = vb::Replace(note, three, Mark);
  return vb::Replace(note, two, Mark);
}

}  // namespace editor
