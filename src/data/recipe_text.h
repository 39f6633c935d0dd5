#pragma once
// The recipe text: one recipe as labelled plain text with CR LF line ends,
// for the clipboard, text mails and submissions; and the display form of a
// procedure text.

#include <string>

// The recipe text of recipe `code`; "" when no such recipe (with its
// category and portion unit) exists. Sets gstrTextPicturePath when the
// recipe's picture file exists. Database errors after the recipe was found
// reach the caller.
std::string fctRecipeToText(long code);

// The procedure text cut before its end mark, with paragraph marks made
// line breaks, trimmed.
std::string fctCleanNoteText(const std::string& note);
