#pragma once
// Import of a text recipe file (.txr): one recipe as plain lines (name,
// category and keywords, yield, portion unit, picture, language, a spare
// line, ingredient groups of quantity, unit and name ended by "-", the
// procedure and the chef). The whole file is taken in one transaction, so a
// failed import leaves no rows behind.

#include <string>
#include <vector>

// Imports folder + file; true when it succeeded. Shows its own messages.
bool fctImportTxrFile(const std::string& folder, const std::string& file);
// Records the comma-separated keywords of `keywords` for the recipe: links
// to the keyword tree where a keyword of that name exists, free keywords
// otherwise. The list comes back normalised; failures end it silently.
void subAddKeywords(long code, std::string& keywords);
// The lines of a file's bytes: a line ends at CR LF or a lone CR (a lone LF
// stays in the line). Text that is not UTF-8 is read as Windows-1252.
std::vector<std::string> fctSplitTxrLines(const std::string& bytes);
