#pragma once
// The system's printers as the print control needs them.

#include <string>

namespace prn::detail {

struct Paper {
  double width = 11906, height = 16838;  // twips, portrait
  int code = 9;                           // the control's paper code
};

// The paper of the named printer (the default one when empty); A4 when the
// system has no printer.
Paper paperOf(const std::string& device);

}  // namespace prn::detail
