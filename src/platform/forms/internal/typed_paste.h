#pragma once
// Layer internal: what a paste puts into a box is what typing it would: each
// character passes the control's KeyPress as its key does, and the box's
// size cuts it. Every paste path of the boxes, the combos and the grid's
// cells comes here: Ctrl+V and Shift+Insert, and the widget's own edits (its
// menu's Paste, a drop).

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

// Types `text` into `t` in place of its selection: each character's
// KeyAscii passes `control`'s KeyPress, which may change or refuse it. A
// line break is 13 (CR LF is one) and goes in as CR LF in a multi-line box;
// a one-line box takes the first line only. A tab (or a vertical tab, a
// form feed) is a blank, 32, so words stay apart and a box that refuses a
// typed blank refuses it; other control characters are no keys and drop
// out. `t.maxLength` ends the paste. `t` grows as under typing, so a filter
// that reads the box sees each character's place, and the whole paste costs
// time in proportion to its length. Beeps that KeyPress asks for sound once.
// True when a character went in: a paste that brings none changes nothing,
// not even the selection. The caller shows the text and raises Change.
bool typePaste(Control& control, const std::string& text, LineText& t, bool multiLine = false);

// The control whose KeyPress a paste is typing into now, if any.
const Control* pastingInto();

// What the widget's own edit put in place of what: the characters from
// `start` on, `replaced` of them, gave way to `inserted`.
struct WidgetEdit {
  long start = 0, replaced = 0;
  std::string inserted;
};
WidgetEdit editBetween(const std::string& before, const std::string& after);

// A widget changed its text to `viewText` by itself: what it inserted goes
// in by `paste`, as typed, over what it replaced. False when it inserted
// nothing (a deletion), which the caller takes as it is.
bool pasteWidgetEdit(LineText& t, const std::string& viewText, const std::function<void(const std::string&)>& paste);

// The paste paths of a combo's one-line edit, each typed by typePaste: the
// paste keys, the widget's own edit and a text given. `edited` gets the
// text as it was before, once, when a character went in.
class PastePaths {
 public:
  using Edited = std::function<void(const std::string& before)>;
  PastePaths(Control& control, LineText& t, Edited edited);

  void paste(const std::string& text) const;
  // Ctrl+V or Shift+Insert pastes the clipboard; false for another key.
  bool key(int KeyCode, int Shift, int KeyAscii) const;
  // The widget changed its text by itself (its menu's Paste, a drop): as
  // pasteWidgetEdit. The caller shows what was kept.
  bool widgetEdit(const std::string& viewText) const;

 private:
  Control& control_;
  LineText& t_;
  Edited edited_;
};

}  // namespace vb::detail
