#pragma once
// Layer internal: caret keys shared by the edit boxes (text box, drop-down
// combo), and the one-line edit of the combos.

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

class QLineEdit;

namespace vb {
class Control;
}

namespace vb::detail {

// Where Left, Right, Home or End (without Shift) puts the caret: a selection
// collapses to its edge. Unclamped; nothing for other keys.
inline std::optional<long> caretTarget(int KeyCode, long selStart, long selLength, long length) {
  switch (KeyCode) {
    case 37: return selLength ? selStart : selStart - 1;
    case 39: return selLength ? selStart + selLength : selStart + 1;
    case 36: return 0;
    case 35: return length;
    default: return std::nullopt;
  }
}

// Shift with Left, Right, Home or End moves the caret's end of the selection
// and keeps the other end, so End then Shift+Home selects the whole line.
// False for other keys.
inline bool extendSelection(int KeyCode, long& selStart, long& selLength, bool& caretAtStart, long length) {
  if (KeyCode != 37 && KeyCode != 39 && KeyCode != 36 && KeyCode != 35) return false;
  const long anchor = caretAtStart ? selStart + selLength : selStart;
  const long caret = caretAtStart ? selStart : selStart + selLength;
  const long to = std::clamp(KeyCode == 37 ? caret - 1 : KeyCode == 39 ? caret + 1 : KeyCode == 36 ? 0 : length, 0L, length);
  selStart = std::min(anchor, to);
  selLength = std::max(anchor, to) - selStart;
  caretAtStart = to < anchor;
  return true;
}

// The clipboard commands of Insert and Delete: Ctrl+Insert copies,
// A key with Ctrl or Alt is a command, not a character, except a character
// typed with both: AltGr gives Ctrl+Alt on some systems ("@", "\u20AC").
inline bool isCommandKey(int Shift, int KeyAscii) { return (Shift & 6) && !((Shift & 6) == 6 && KeyAscii >= 32); }

// Shift+Insert pastes, Shift+Delete cuts.
enum class ClipboardKey { None, Copy, Paste, Cut };
inline ClipboardKey clipboardKey(int KeyCode, int Shift) {
  if (KeyCode == 45 && (Shift & 3) == 2) return ClipboardKey::Copy;
  if (KeyCode == 45 && (Shift & 3) == 1) return ClipboardKey::Paste;
  if (KeyCode == 46 && (Shift & 1)) return ClipboardKey::Cut;
  return ClipboardKey::None;
}

// Alt+Down and F4 open a combo's list.
inline bool isDropDownKey(int KeyCode, int Shift) {
  return (KeyCode == 40 && (Shift & 4)) || (KeyCode == 115 && !(Shift & 7));
}

// The widget's position (in UTF-16 units) of the first `n` characters of `t`.
int units(const std::u32string& t, long n);

// The text of a one-line edit with its selection, in characters.
struct LineText {
  std::string text;
  long selStart = 0, selLength = 0;
  bool caretAtStart = false;
  // The most characters the text takes from typing and pasting (0: no limit).
  long maxLength = 0;

  std::string selected() const;
  void selectAll();
  void caretTo(long pos);
  // `insert` in place of the selection, the caret after it.
  void replaceSelection(const std::string& insert);
};

// What an editing key asks of a one-line edit.
enum class LineKey {
  None,     // not an editing key; a paste key neither: pastes are typed
            // (typed_paste.h)
  Done,     // the caret, the selection or the clipboard changed; the text did not
  Replace,  // put `insert` in place of the selection (already widened for
            // Backspace and Delete, cut to what maxLength leaves room for);
            // `typed` when it is a typed character
};
LineKey lineKey(LineText& t, int KeyCode, int Shift, int KeyAscii, std::string& insert, bool& typed);

// What of `insert` the text has room for in place of its selection (cut to
// it, Replace); Done when a full text takes nothing.
LineKey fitted(const LineText& t, std::string& insert);

// The selection as the user left it in the widget (after a click or a drag).
void selectionFromWidget(const QLineEdit* le, LineText& t);
// Shows the text and selection in the widget.
void showInWidget(QLineEdit* le, const LineText& t);

// Routes a combo's one-line edit to its control: a click or a drag leaves its
// selection in `t`, and each edit the user makes reaches `edited`.
void routeComboEdit(Control* control, QLineEdit* le, LineText& t, std::function<void(const std::string&)> edited);

}  // namespace vb::detail
