#pragma once
// The editor's rules that need no window: the key filter and turning the procedure box's text into the stored note.

#include <optional>
#include <string>

namespace editor {

// One of the characters kept out of names, times and lines: * # @ & ? " ¶
// (KeyAscii as the key events give it: the character's code point).
bool fctIsForbiddenKey(int KeyAscii);

// The procedure text as stored in Recipe.Note: blanks trimmed, double
// quotes made two apostrophes, line breaks made paragraph marks, and runs of
// marks shortened so that empty lines between steps disappear.
std::string fctProcedureToNote(const std::string& text);

}  // namespace editor
