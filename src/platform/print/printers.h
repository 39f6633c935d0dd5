#pragma once
// The printers documents go to: the system's (Qt over CUPS) unless a test
// installs its own (testing.h).

#include <string>
#include <vector>

#include "platform/print/page_model.h"

namespace prn {

// A sheet as a printer takes it, in twips, portrait.
struct Paper {
  double width = 11906, height = 16838;
  // What the printer cannot reach at each edge.
  double left = 0, top = 0, right = 0, bottom = 0;
  int code = 9;  // the control's paper code (9 A4, 1 Letter...)
};

class Printers {
 public:
  virtual ~Printers() = default;
  // True when `device` (empty: the default printer) can be printed to.
  virtual bool present(const std::string& device) = 0;
  // That printer's paper; without a printer, the paper of a PDF file.
  virtual Paper paper(const std::string& device) = 0;
  // False when the printer did not take the document.
  virtual bool print(const Document& doc, const std::string& device) = 0;
};

Printers& printers();
// Installs `p` (null: the system's); returns the one installed before.
Printers* installPrinters(Printers* p);
// The system's printers by name.
std::vector<std::string> installedPrinterNames();

}  // namespace prn
