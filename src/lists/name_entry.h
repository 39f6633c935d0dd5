#pragma once
// The name entry dialog's hand-over and its rules: which name it asks for
// (the two-digit mode: list kind and action), how long that name may be,
// which typed characters it refuses and how it cleans the text on OK.

#include <string>

// In: the mode followed by the current text ("32" + old name). Out: the
// cleaned name, "" when cancelled.
inline std::string gstrEditText;

// The kinds of list a name goes to (the tens digit of the mode).
enum NameKind : int { ChefName = 1, PortionUnitName = 2, UnitName = 3, ShopListName = 4, CategoryName = 5 };

struct NameEntryMode {
  int mode;
  long captionText;     // 0: the literal caption
  const char* caption;  // English literal when captionText is 0
  long helpContext;
};

// The mode's entry; nullptr for a code no caller sends.
const NameEntryMode* fctFindNameEntryMode(int mode);
// Longest name of the kind; 0 = no limit.
long fctNameLimit(int kind);
// The seven characters a name may not be typed with (KeyAscii codes).
bool fctIsForbiddenNameKey(int KeyAscii);
// OK's clean-up: trimmed, runs of blanks shortened (three passes of "  " to
// " "), then cut to the kind's limit.
std::string fctCleanName(const std::string& text, int kind);

// Shows fmEdit modally for `mode` with `current` and returns the name
// entered; "" means cancel.
std::string fctAskName(int mode, const std::string& current = std::string());
