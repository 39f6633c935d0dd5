#pragma once
// Small helpers the three documents share.

#include <cmath>
#include <string>

#include "platform/print/table_text.h"
#include "platform/vb/convert.h"
#include "platform/vb/variant.h"

namespace printing {

// A field as cell text: Null gives "".
inline std::string cellText(const vb::Variant& v) { return v.isNull() ? std::string() : vb::CStr(v); }

// A text placed in a table string prints as typed, "|" and ";" included.
inline std::string cell(const std::string& text) { return prn::escapeCell(text); }

// Rounds to the nearest whole number, halves to the even neighbour.
inline long roundEven(double v) { return static_cast<long>(std::nearbyint(v)); }

// A measured width (MeasureText of "|" & text & "|") kept when wider.
template <class Printer>
void widen(long& width, Printer& printer, const std::string& text) {
  const long w = printer.MeasureText("|" + text + "|");
  if (w > width) width = w;
}

}  // namespace printing
