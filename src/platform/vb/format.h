#pragma once
// VB's Format, FormatNumber and FormatCurrency, for the patterns the program uses.
//
// Number patterns (one section, or up to four "positive;negative;zero;null"):
//   0  digit, shown even when not significant     #  digit, only when significant
//   .  decimal separator (the settings' one)      ,  thousands separator (between
//   %  multiply by 100 and show "%"                  digit placeholders) / scaling
//   E+ E- e+ e- scientific                        \x, "text"  literal
//   any other character (e.g. ' in "#'###'###") is a literal placed at its
//   position among the digits: Format(1234567, "#'###'###") = "1'234'567".
//   Rounding is half away from zero on the decimal text (Format(2.5, "0") = "3").
//   Examples: Format(3.1, "#0.00") = "3.10", Format(0.5, "##0") = "1" ... see tests.
// Named number formats: "General Number", "Fixed", "Standard", "Percent",
//   "Currency", "Scientific", "Yes/No", "True/False", "On/Off".
// Date patterns: d dd ddd dddd m mm mmm mmmm yy yyyy h hh n nn s ss,
//   AM/PM am/pm A/P a/p, "/" and ":" (the settings' separators), literals;
//   "m" right after h/hh means minutes. Named: "General Date", "Short Date",
//   "Long Date", "Medium Date", "Short Time", "Medium Time", "Long Time".
//   Examples: "dd/mm/yyyy", "hh:nn", "ddmmyy", "hhmmss".
// Format of a text with a number pattern: numeric text is formatted as a number,
// other text is returned as it is. Format(Null) and Format(Empty) give "".
// An empty pattern gives CStr (General).

#include <string>
#include <string_view>

#include "platform/vb/variant.h"

namespace vb {

// Locale-like settings used by Format, CStr and CDbl (VB takes them from the
// Windows locale). Defaults: ".", ",", "dd/mm/yyyy", "hh:nn:ss", "$".
struct FormatSettings {
  char decimalSeparator = '.';
  char thousandsSeparator = ',';
  char dateSeparator = '/';
  char timeSeparator = ':';
  std::string shortDatePattern = "dd/mm/yyyy";  // "Short Date"
  std::string longDatePattern = "dddd, d mmmm yyyy";  // "Long Date"
  std::string longTimePattern = "hh:nn:ss";  // "Long Time", General Date's time
  std::string currencySymbol = "$";
  bool currencySymbolBefore = true;
  std::string amDesignator = "AM";
  std::string pmDesignator = "PM";
};
// The current settings (process-wide; set once at start-up, before other
// threads format anything, e.g. from the system locale by the forms layer; and
// by tests through ScopedFormatSettings).
const FormatSettings& formatSettings();
void setFormatSettings(const FormatSettings& s);
// RAII: sets settings for a scope and restores the previous ones (tests).
class ScopedFormatSettings {
 public:
  explicit ScopedFormatSettings(const FormatSettings& s) : saved_(formatSettings()) { setFormatSettings(s); }
  ~ScopedFormatSettings() { setFormatSettings(saved_); }
  ScopedFormatSettings(const ScopedFormatSettings&) = delete;
  ScopedFormatSettings& operator=(const ScopedFormatSettings&) = delete;

 private:
  FormatSettings saved_;
};

// Format(value, pattern): see above. A Date pattern on a number formats that
// serial; a number pattern on a Date formats its serial; text that is neither
// numeric nor a date is returned unchanged.
std::string Format(const Variant& value, std::string_view pattern = "");
// Number with a pattern (the common case, no Variant needed).
std::string formatNumber(double value, std::string_view pattern);
// Date serial with a pattern.
std::string formatDate(double serial, std::string_view pattern);

// FormatNumber(value, decimals, leadingDigit, negativeParens, groupDigits):
// `decimals` digits after the separator (-1: 2), leading 0 for |x| < 1,
// thousands separators; Tristate arguments as bools here (VB defaults: True,
// False, True). Non-numeric text raises 13.
std::string FormatNumber(const Variant& value, int decimals = -1, bool includeLeadingDigit = true,
                         bool useParensForNegative = false, bool groupDigits = true);
// FormatCurrency: FormatNumber with the currency symbol of the settings
// (negative as "-$1.00", or in parentheses when asked).
std::string FormatCurrency(const Variant& value, int decimals = -1, bool includeLeadingDigit = true,
                           bool useParensForNegative = false, bool groupDigits = true);

}  // namespace vb
