/*
 * Turns ingredient amounts into display text and typed text back into numbers. The fraction path
 * looks amounts up in global tables, so subFillFractionTables must run before fctQtyToFraction.
 * The decimal path rounds by formatting with the locale's separator.
 */
#include "data/quantities.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "data/globals.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "platform/vb/typed_number.h"

void subFillFractionTables() {
  gstrFractionText = FractionTextBelowOne;
  gdblFractionValue = FractionValueBelowOne;
  gstrFractionText2 = FractionTextAboveOne;
  gdblFractionValue2 = FractionValueAboveOne;
}

namespace {

// Index of the entry nearest to f, the lower index on a tie. The error is
// relative to f, as the fractions were always chosen.
template <class Values>
std::size_t nearestEntry(const Values& values, double f) {
  // Both callers pass f above 0.001, so the division by f never meets zero.
  double best = 1000;
  std::size_t chosen = 0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const double e = std::fabs(f - values[i]) / f;
    if (e < best) {
      best = e;
      chosen = i;
    }
  }
  return chosen;
}

}  // namespace

std::string fctQtyToFraction(double quantity) {
  if (quantity < 0) {
    const std::string shown = fctQtyToFraction(-quantity);
    // A tiny negative amount shows no sign: -0.0005 gives "0", not "-0".
    return shown == "0" ? shown : "-" + shown;
  }
  const double whole = vb::Int(quantity);
  if (whole > std::numeric_limits<int32_t>::max()) vb::raise(vb::err::Overflow);
  long w = static_cast<long>(whole);
  const double f = quantity - whole;
  // A remainder of at most 0.001 counts as none, so 2.0005 shows as "2".
  if (f <= 0.001) return std::to_string(w);
  if (w <= 0) return vb::Trim(gstrFractionText[nearestEntry(gdblFractionValue, f)]);
  const std::size_t chosen = nearestEntry(gdblFractionValue2, f);
  // The last entry stands for the next whole number: with w = 2, choosing it puts 3 in front.
  if (chosen == gdblFractionValue2.size() - 1) ++w;
  return vb::Trim(std::to_string(w) + " " + gstrFractionText2[chosen]);
}

std::string fctFormatNumber(double value) {
  std::string text = vb::formatNumber(value, "#0.00");
  const std::string zeros = std::string(1, vb::formatSettings().decimalSeparator) + "00";
  if (text.size() >= zeros.size() && text.compare(text.size() - zeros.size(), zeros.size(), zeros) == 0)
    text.erase(text.size() - zeros.size());
  return text;
}

// Reading the formatted text back drops trailing zeros: 2.5 becomes "2.50", then "2.5".
std::string fctShownNumber(double value) { return vb::CStr(vb::Variant(vb::CDbl(fctFormatNumber(value)))); }

double fctFractionToNumber(std::string& text) {
  text = vb::Trim(text);
  // Read the number before the text is cut: "1 1/2" returns 1.5 and leaves "1/2".
  const std::optional<double> number = vb::readTypedQuantity(text);
  // A whole part before a fraction leaves the argument with the fraction.
  const auto blank = text.find(' ');
  if (text.find('/') != std::string::npos && blank != std::string::npos) text = vb::Trim(text.substr(blank + 1));
  return number.value_or(0);
}
