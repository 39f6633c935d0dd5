#pragma once
// The ingredient search text: the normalised words kept in Recipe.Ingredients
// and the same normalisation applied to the words typed into the search.

#include <string>

// The text normalised for storing: runs of dashes and stars, punctuation,
// digits and the symbol characters become blanks, the rest is lower-cased and
// blank runs are shortened (two passes). Not trimmed.
std::string fctNormalizeText(const std::string& text);

// The typed words normalised with the same rules as the stored text, trimmed,
// so that whatever a stored word became, the typed word becomes too.
std::string fctNormalizeSearchText(const std::string& text);

// Every double quote replaced by two apostrophes. A text change for storing,
// not an SQL escape.
std::string fctEscapeQuotes(const std::string& text);
