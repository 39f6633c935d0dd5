#pragma once
// What the picture chooser and the USDA food dialog hand back to the editor.

#include <string>

// fmPicture: the chosen file's full path; true when closed with Cancel.
inline std::string gstrPicturePath;
inline bool gblnPictureCancel = false;

// fmUSDANutrient: the line's ingredient name and 0 go in; the food chosen
// last comes out (0 = none).
inline std::string gstrUSDAName;
inline long glngUSDACode = 0;
