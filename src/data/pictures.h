#pragma once
// Marked pictures: a JPEG file behind a 22-byte marker, as recipe pictures
// arrive by mail.

#include <cstdint>
#include <string>

// The bytes of the marker before the picture.
inline constexpr std::uintmax_t PictureMarkerSize = 22;

// Writes the picture of the marked file `path` without its marker to the
// same path with its last 4 characters replaced by ".jpg". An existing .jpg
// is never overwritten, and a failed conversion leaves no file behind. True
// when the .jpg was written.
bool fctConvertPicture(const std::string& path);

// The name under which the picture file `path` is kept in the folder
// `photos` (ending in '/'), where the program looks for recipe pictures: a
// file already there keeps its name; any other is copied there under a name
// of at most `maxLength` characters that no file there has yet. "" when the
// file could not be copied.
std::string fctKeepPictureInFolder(const std::string& path, const std::string& photos, long maxLength = 30);
