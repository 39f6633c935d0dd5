#pragma once
// Where the program's pictures live: the splash picture, the program icon
// and the pointing-hand pointer (cursor resource 101).

#include <string>

// The program folder's "resources/" when it holds them, else the folder the
// program was built from. Ends in "/".
std::string fctResourceFolder();

inline constexpr const char* SplashPictureFile = "splash.png";
inline constexpr const char* ProgramIconFile = "cookvault.png";
