#pragma once
// Where a document goes when there is no printer: a PDF file the user names.

#include <string>

namespace prn {

// The proposed file for a document titled `title`: the title made a file
// name (no folder separators or characters file systems refuse), ".pdf",
// in the user's documents folder (the home folder when that is missing).
std::string suggestedPdfPath(const std::string& title);

}  // namespace prn
