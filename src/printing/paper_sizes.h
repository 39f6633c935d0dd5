#pragma once
// The names of the printer's paper sizes, shown in the preview's status bar.

#include <string>

// "" for a code it does not know.
std::string fctGetPaperSizeName(int code);
