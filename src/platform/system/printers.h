#pragma once
// The printers the system knows.

#include <string>
#include <vector>

namespace sys {

struct PrinterInfo {
  std::string name;
  std::string location;  // "" when the system gives none
  bool isDefault = false;
};

// In the system's order; empty when there is no printer.
std::vector<PrinterInfo> installedPrinters();

}  // namespace sys
