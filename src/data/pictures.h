#pragma once
// Marked pictures: a JPEG file behind a 22-byte marker, as recipe pictures
// arrive by mail.

#include <string>

// Writes the picture of the marked file `path` without its marker to the
// same path with its last 4 characters replaced by ".jpg". An existing .jpg
// is never overwritten, and a failed conversion leaves no file behind. True
// when the .jpg was written.
bool fctConvertPicture(const std::string& path);
