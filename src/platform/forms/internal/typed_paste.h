#pragma once
// Layer internal: what a paste puts into a box is what typing it would: each
// character passes the control's KeyPress as its key does, and the box's
// size cuts it. Every paste path of the boxes comes here: Ctrl+V and
// Shift+Insert, and the widget's own edits (its menu's Paste, a drop).

#include <functional>
#include <string>

namespace vb {
class Control;
}

namespace vb::detail {

struct LineText;

// Ctrl+V or Shift+Insert.
bool isPasteKey(int KeyCode, int Shift, int KeyAscii);
// What a one-line box takes of a paste: its first line.
std::string firstLine(const std::string& text);

// Types `text` into a box: each character's KeyAscii (a line break's is 13)
// passes `control`'s KeyPress, which may change or refuse it, and `type`
// puts what is kept in place of the selection, or returns false when the
// box has no room left, which ends the paste. The text grows as under
// typing, so a filter that counts the box's length sees each character's
// place. True when a character went in: a paste that brings none changes
// nothing, not even the selection.
bool typeEach(Control& control, const std::string& text, const std::function<bool(int KeyAscii)>& type);

// `type` for a one-line edit: the character in place of the selection when
// its maxLength leaves room.
bool typeInto(LineText& t, int KeyAscii);

// What the widget's own edit put in place of what: the characters from
// `start` on, `replaced` of them, gave way to `inserted`.
struct WidgetEdit {
  long start = 0, replaced = 0;
  std::string inserted;
};
WidgetEdit editBetween(const std::string& before, const std::string& after);

// A one-line edit's widget changed its text to `viewText` by itself: what it
// inserted goes in by `paste`, as typed, over what it replaced. False when
// it inserted nothing (a deletion), which the caller takes as it is.
bool pasteWidgetEdit(LineText& t, const std::string& viewText, const std::function<void(const std::string&)>& paste);

}  // namespace vb::detail
