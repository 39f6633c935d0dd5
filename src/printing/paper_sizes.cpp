/*
 * Turns a paper size code into a display name: the lowest codes index a fixed table, two ranges
 * and 256 give a group name.
 */
#include "printing/paper_sizes.h"

std::string fctGetPaperSizeName(int code) {
  static const char* const Names[] = {
      "Letter, 8\xC2\xBD x 11 in.",     "Letter Small, 8\xC2\xBD x 11 in.", "Tabloid, 11 x 17 in.",
      " Ledger, 17 x 11 in.",           "Legal, 8\xC2\xBD x 14 in.",       "Statement, 5\xC2\xBD x 8\xC2\xBD in.",
      "Executive, 7\xC2\xBD x 10\xC2\xBD in.", "A3, 297 x 420 mm",         "A4, 210 x 297 mm",
      "A4 Small, 210 x 297 mm",         "A5, 148 x 210 mm",                "B4, 250 x 354 mm",
      "B5, 182 x 257 mm",               "Folio, 8\xC2\xBD x 13 in.",       "Quarto, 215 x 275 mm",
      "10 x 14 in.",                    "11 x 17 in.",                     "Note, 8\xC2\xBD x 11 in."};
  // Codes start at 1, so code 9 reads entry 8, the A4 name. The upper bound must stay equal to the
  // number of entries.
  if (code >= 1 && code <= 18) return Names[code - 1];
  if (code >= 19 && code <= 38) return "Envelopes";
  if (code >= 39 && code <= 41) return "Fanfold";
  if (code == 256) return "User-defined";
  return "";
}
