#include "printing/fmPreview.h"

bool fmPreview::functionPrintSingleMultipleDocument(long& code) {
  (void)code;
  return false;
}

void fmPreview::subPrintNutritionFacts(prn::vsPrinter& printer, long& code) {
  (void)printer;
  (void)code;
}
