#pragma once
// Recipe pictures are bare file names in the program's Photos/ folder. Names
// that arrive from outside are checked before they are stored, and a picture
// leaves the machine only when it is a regular file inside Photos/.

#include <string>
#include <string_view>

// True for a bare file name: not empty, no folder separator, no "..", no
// drive or absolute path, no control character.
bool fctIsBarePictureName(std::string_view name);
// The picture types a recipe may show, as file patterns.
inline constexpr const char* PictureFilePattern = "*.bmp;*.dib;*.gif;*.jpg;*.jpeg;*.png;*.emf;*.wmf;*.ico;*.cur";
// True for a name whose extension is one of those types, in any letter case.
bool fctHasPictureExtension(std::string_view name);
// True when the file at `path` is a picture: a picture's extension and
// content that begins as one of those types does.
bool fctIsPictureFile(const std::string& path);
// Full path of the picture `name` when it may be attached to a mail: a bare
// name of a regular, not hidden file that resolves inside Photos/ (a link
// pointing out of the folder does not count); "" otherwise.
std::string fctPhotoToSend(const std::string& name);
