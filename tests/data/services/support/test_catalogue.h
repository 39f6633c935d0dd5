#pragma once
// A small text catalogue, so that tests do not depend on the shipped wording.

#include "support/temp_folder.h"
#include "platform/text/text_server.h"

using testing_support::TempFolder;

// Writes the catalogue into `folder` and points the text component at it.
inline void useTestCatalogue(const TempFolder& folder) {
  text::TextServer::useCatalogueFile(folder.write("texts.tsv",
                                                  "number\t1\t2\t3\n"
                                                  "20\tDejaVu Serif\tDejaVu Serif\tDejaVu Serif\n"
                                                  "21\t11\t11\t11\n"
                                                  "100\tWindow\tFen\xC3\xAAtre\tFenster\n"
                                                  "101\tLabel\tEtiquette\tBeschriftung\n"
                                                  "102\tIt''s ''''\tC''est\tEs ist\n"
                                                  "103\tTip\tAstuce\tTipp\n"
                                                  "104\t&File\t&Fichier\t&Datei\n"
                                                  "105\tColumn\tColonne\tSpalte\n"
                                                  "1110\tCategory\tCat\xC3\xA9gorie\tKategorie\n"
                                                  "1309\tIngredients\tIngr\xC3\xA9" "dients\tZutaten\n"
                                                  "1371\tYield:\tPour :\tErgibt:\n"));
}
