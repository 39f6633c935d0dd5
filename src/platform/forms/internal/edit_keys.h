#pragma once
// Layer internal: caret keys shared by the edit boxes (text box, drop-down
// combo).

#include <algorithm>
#include <optional>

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
// Shift+Insert pastes, Shift+Delete cuts.
enum class ClipboardKey { None, Copy, Paste, Cut };
inline ClipboardKey clipboardKey(int KeyCode, int Shift) {
  if (KeyCode == 45 && (Shift & 3) == 2) return ClipboardKey::Copy;
  if (KeyCode == 45 && (Shift & 3) == 1) return ClipboardKey::Paste;
  if (KeyCode == 46 && (Shift & 1)) return ClipboardKey::Cut;
  return ClipboardKey::None;
}

}  // namespace vb::detail
