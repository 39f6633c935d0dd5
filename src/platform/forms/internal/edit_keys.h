#pragma once
// Layer internal: caret keys shared by the edit boxes (text box, drop-down
// combo).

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

}  // namespace vb::detail
