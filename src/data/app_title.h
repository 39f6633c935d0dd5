#pragma once
// The title of the program's own message boxes (the main window's caption,
// trailing blank included).

inline constexpr const char* AppTitle = "Cookvault Software ";
