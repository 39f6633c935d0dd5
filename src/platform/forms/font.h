#pragma once
// A control's font, by name and point size. A name that is not installed
// shows in the system sans font.

#include <string>

namespace vb {

struct Font {
  std::string Name = "DejaVu Sans";
  double Size = 8.25;
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  bool operator==(const Font&) const = default;
};

}  // namespace vb
