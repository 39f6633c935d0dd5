#include "platform/vb/format.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/vb/convert.h"
#include "platform/vb/datetime.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"

namespace vb {

namespace {

// ---- Settings ----------------------------------------------------------------------

std::mutex& settingsMutex() {
  static std::mutex m;
  return m;
}
FormatSettings& settingsSlot() {
  static FormatSettings s;
  return s;
}

// ---- Decimal digits of a double ------------------------------------------------------
// value = 0.d1 d2 d3 ... x 10^point; no trailing zeros; zero has no digits.
struct Decimal {
  std::string digits;
  int point = 0;
  bool zero() const { return digits.empty(); }
};

void stripZeros(Decimal& d) {
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  if (d.digits.empty()) d.point = 0;
}

// |x| with 15 significant digits, as VB converts a Double before formatting it.
Decimal toDecimal(double x) {
  Decimal d;
  x = std::fabs(x);
  if (x == 0 || !std::isfinite(x)) return d;
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, 14);
  const std::string_view s(buf, res.ptr - buf);
  const std::size_t e = s.find('e');
  d.digits.push_back(s[0]);
  d.digits.append(s.substr(2, e - 2));
  d.point = std::atoi(std::string(s.substr(e + 1)).c_str()) + 1;
  stripZeros(d);
  return d;
}

// Rounds to `decimals` digits after the point, halves away from zero.
Decimal roundDecimal(Decimal d, int decimals) {
  const int keep = d.point + decimals;
  if (d.zero() || keep >= static_cast<int>(d.digits.size())) return d;
  if (keep < 0) return Decimal{};
  const bool up = d.digits[keep] >= '5';
  d.digits.resize(keep);
  if (up) {
    int i = keep - 1;
    while (i >= 0 && d.digits[i] == '9') {
      d.digits[i] = '0';
      --i;
    }
    if (i >= 0) {
      ++d.digits[i];
    } else {
      d.digits.insert(d.digits.begin(), '1');
      ++d.point;
    }
  }
  stripZeros(d);
  return d;
}

std::string integerDigits(const Decimal& d) {
  if (d.zero() || d.point <= 0) return {};
  std::string s = d.digits.substr(0, std::min<std::size_t>(d.digits.size(), d.point));
  s.append(d.point - s.size(), '0');
  return s;
}

char fractionDigit(const Decimal& d, int j) {
  const int idx = d.point + j;
  if (idx < 0 || idx >= static_cast<int>(d.digits.size())) return '0';
  return d.digits[idx];
}

// Inserts the thousands separator into a run of digits.
std::string grouped(const std::string& digits, char sep) {
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    out.push_back(digits[i]);
    const std::size_t fromRight = digits.size() - 1 - i;
    if (fromRight > 0 && fromRight % 3 == 0) out.push_back(sep);
  }
  return out;
}

bool ieq(std::string_view a, std::string_view b) { return textEquals(a, b, CompareMethod::Text); }

// Splits a pattern at ";" outside quotes and after backslashes.
std::vector<std::string> sections(std::string_view p) {
  std::vector<std::string> out(1);
  bool quoted = false;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const char c = p[i];
    if (c == '"') quoted = !quoted;
    if (!quoted && c == '\\' && i + 1 < p.size()) {
      out.back().push_back(c);
      out.back().push_back(p[++i]);
      continue;
    }
    if (!quoted && c == ';') {
      out.emplace_back();
      continue;
    }
    out.back().push_back(c);
  }
  return out;
}

// ---- Number patterns -----------------------------------------------------------------

struct NumTok {
  enum Kind { Zero, Hash, Point, Comma, Percent, Exp, Literal } kind;
  std::string text;  // Literal text, or "E+" / "E-" / "e+" / "e-"
  bool isDigit() const { return kind == Zero || kind == Hash; }
};

std::vector<NumTok> tokenizeNumber(std::string_view p) {
  std::vector<NumTok> toks;
  bool seenPoint = false;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const char c = p[i];
    if (c == '"') {
      const std::size_t end = p.find('"', i + 1);
      const std::size_t stop = end == std::string_view::npos ? p.size() : end;
      toks.push_back({NumTok::Literal, std::string(p.substr(i + 1, stop - i - 1))});
      i = stop;
    } else if (c == '\\' && i + 1 < p.size()) {
      std::size_t j = i + 1;
      std::size_t k = j + 1;
      while (k < p.size() && (static_cast<unsigned char>(p[k]) & 0xC0) == 0x80) ++k;  // whole UTF-8 char
      toks.push_back({NumTok::Literal, std::string(p.substr(j, k - j))});
      i = k - 1;
    } else if (c == '0') {
      toks.push_back({NumTok::Zero, {}});
    } else if (c == '#') {
      toks.push_back({NumTok::Hash, {}});
    } else if (c == '.' && !seenPoint) {
      seenPoint = true;
      toks.push_back({NumTok::Point, {}});
    } else if (c == ',') {
      toks.push_back({NumTok::Comma, {}});
    } else if (c == '%') {
      toks.push_back({NumTok::Percent, "%"});
    } else if ((c == 'E' || c == 'e') && i + 1 < p.size() && (p[i + 1] == '+' || p[i + 1] == '-')) {
      toks.push_back({NumTok::Exp, std::string(p.substr(i, 2))});
      ++i;
    } else {
      toks.push_back({NumTok::Literal, std::string(1, c)});
    }
  }
  return toks;
}

// Formats |value| with one section (no sign).
std::string formatSection(double value, std::string_view section) {
  const FormatSettings& fs = formatSettings();
  std::vector<NumTok> toks = tokenizeNumber(section);

  std::size_t point = toks.size(), exp = toks.size();
  for (std::size_t i = 0; i < toks.size(); ++i) {
    if (toks[i].kind == NumTok::Point && point == toks.size()) point = i;
    if (toks[i].kind == NumTok::Exp && exp == toks.size()) exp = i;
  }
  const std::size_t intEnd = std::min(point, exp);

  // Commas of the integer part: grouping between digit placeholders, scaling
  // (/1000 each) right after the last digit placeholder.
  bool grouping = false;
  int scaling = 0;
  {
    std::size_t firstDigit = intEnd, lastDigit = intEnd;
    for (std::size_t i = 0; i < intEnd; ++i)
      if (toks[i].isDigit()) {
        if (firstDigit == intEnd) firstDigit = i;
        lastDigit = i;
      }
    for (std::size_t i = 0; i < intEnd; ++i) {
      if (toks[i].kind != NumTok::Comma) continue;
      if (firstDigit != intEnd && i > firstDigit && i < lastDigit) {
        grouping = true;
      } else if (lastDigit != intEnd && i > lastDigit) {
        ++scaling;
      }
    }
  }
  bool percent = false;
  for (const auto& t : toks)
    if (t.kind == NumTok::Percent) percent = true;

  double v = std::fabs(value);
  if (percent) v *= 100;
  for (int k = 0; k < scaling; ++k) v /= 1000;

  // Placeholders after the point (up to the exponent).
  int decimals = 0;
  if (point < toks.size())
    for (std::size_t i = point + 1; i < exp; ++i)
      if (toks[i].isDigit()) ++decimals;

  int intPlaceholders = 0;
  for (std::size_t i = 0; i < intEnd; ++i)
    if (toks[i].isDigit()) ++intPlaceholders;

  Decimal dec;
  int exponent = 0;
  if (exp < toks.size()) {
    // Scientific: the mantissa gets as many integer digits as there are
    // integer placeholders (at least one).
    dec = toDecimal(v);
    const int n = std::max(intPlaceholders, 1);
    if (!dec.zero()) {
      exponent = dec.point - n;
      dec.point = n;
      dec = roundDecimal(dec, decimals);
      if (dec.point > n) {
        dec.point = n;
        ++exponent;
      }
    }
  } else {
    dec = roundDecimal(toDecimal(v), decimals);
  }

  std::string out;
  // Integer part: digits right-aligned into the placeholders; extra digits go
  // in front of the first placeholder; literals stay where they are.
  const std::string digits = integerDigits(dec);
  {
    // Which digit each placeholder gets, from the right.
    std::vector<std::string> slot(intPlaceholders);
    int r = 0;
    for (int k = intPlaceholders - 1; k >= 0; --k, ++r) {
      const std::size_t idx = static_cast<std::size_t>(r);
      if (idx < digits.size()) slot[k] = std::string(1, digits[digits.size() - 1 - idx]);
    }
    if (digits.size() > static_cast<std::size_t>(intPlaceholders) && intPlaceholders > 0)
      slot[0] = digits.substr(0, digits.size() - intPlaceholders) + slot[0];
    // '0' placeholders without a digit show 0, and so does every placeholder
    // between such a zero and the digits (VB pads from the first 0).
    int firstZero = -1;
    {
      int k = 0;
      for (std::size_t i = 0; i < intEnd; ++i)
        if (toks[i].isDigit()) {
          if (toks[i].kind == NumTok::Zero && firstZero < 0) firstZero = k;
          ++k;
        }
    }
    for (int k = 0; k < intPlaceholders; ++k)
      if (slot[k].empty() && firstZero >= 0 && k >= firstZero) slot[k].assign(1, '0');  // assign(): GCC 12 -Wrestrict false positive on = "0"

    std::string allDigits;
    for (const auto& s : slot) allDigits += s;
    std::size_t emitted = 0;
    int k = 0;
    // No integer placeholder (".00"): the digits stand before the point.
    const std::string leading = intPlaceholders == 0 ? digits : std::string();
    for (std::size_t i = 0; i < intEnd; ++i) {
      const NumTok& t = toks[i];
      if (t.isDigit()) {
        for (char c : slot[k]) {
          out.push_back(c);
          ++emitted;
          const std::size_t fromRight = allDigits.size() - emitted;
          if (grouping && fromRight > 0 && fromRight % 3 == 0) out.push_back(fs.thousandsSeparator);
        }
        ++k;
      } else if (t.kind == NumTok::Literal || t.kind == NumTok::Percent) {
        out += t.text;
      }
    }
    if (!leading.empty()) out += grouping ? grouped(leading, fs.thousandsSeparator) : leading;
  }

  // Fraction part.
  if (point < toks.size()) {
    // The last placeholder that shows a digit: '0' always, '#' only when its
    // digit is significant (trailing zeros of '#' are dropped).
    std::vector<std::size_t> places;
    for (std::size_t i = point + 1; i < exp; ++i)
      if (toks[i].isDigit()) places.push_back(i);
    int shown = static_cast<int>(places.size());
    while (shown > 0 && toks[places[shown - 1]].kind == NumTok::Hash && fractionDigit(dec, shown - 1) == '0')
      --shown;
    out.push_back(fs.decimalSeparator);
    int j = 0;
    for (std::size_t i = point + 1; i < exp; ++i) {
      const NumTok& t = toks[i];
      if (t.isDigit()) {
        if (j < shown) out.push_back(fractionDigit(dec, j));
        ++j;
      } else if (t.kind == NumTok::Literal || t.kind == NumTok::Percent) {
        out += t.text;
      }
    }
  }

  // Exponent.
  if (exp < toks.size()) {
    int minDigits = 0;
    std::size_t after = exp + 1;
    while (after < toks.size() && toks[after].isDigit()) {
      ++minDigits;
      ++after;
    }
    out.push_back(toks[exp].text[0]);
    if (exponent < 0) out.push_back('-');
    else if (toks[exp].text[1] == '+') out.push_back('+');
    std::string e = std::to_string(std::abs(exponent));
    if (static_cast<int>(e.size()) < minDigits) e.insert(0, minDigits - e.size(), '0');
    out += e;
    for (std::size_t i = after; i < toks.size(); ++i)
      if (toks[i].kind == NumTok::Literal || toks[i].kind == NumTok::Percent) out += toks[i].text;
  }
  return out;
}

// True when the section's rounded value is zero (to decide about a "-").
bool roundsToZero(double value, std::string_view section) {
  const std::string s = formatSection(value, section);
  for (char c : s)
    if (c >= '1' && c <= '9') return false;
  return true;
}

std::string formatWithSections(double value, std::string_view pattern) {
  const std::vector<std::string> secs = sections(pattern);
  if (value < 0 && secs.size() >= 2 && !secs[1].empty()) return formatSection(value, secs[1]);
  if (value == 0 && secs.size() >= 3 && !secs[2].empty()) return formatSection(value, secs[2]);
  const std::string& first = secs[0];
  std::string s = formatSection(value, first);
  if (value < 0 && !roundsToZero(value, first)) s.insert(s.begin(), '-');
  return s;
}

// ---- Date patterns -------------------------------------------------------------------

const char* const kDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char* const kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

std::string two(int v) {
  std::string s = std::to_string(v);
  return s.size() < 2 ? "0" + s : s;
}

bool startsWithI(std::string_view s, std::size_t i, std::string_view word) {
  return s.size() - i >= word.size() && ieq(s.substr(i, word.size()), word);
}

std::string formatDatePattern(double serial, std::string_view p);

std::string generalDate(double serial) {
  const FormatSettings& fs = formatSettings();
  const DateTimeParts d = partsFromSerial(serial);
  const bool noTime = d.hour == 0 && d.minute == 0 && d.second == 0;
  const bool noDate = d.year == 1899 && d.month == 12 && d.day == 30;
  if (noDate && !noTime) return formatDatePattern(serial, fs.longTimePattern);
  if (noDate) return formatDatePattern(serial, fs.longTimePattern);
  if (noTime) return formatDatePattern(serial, fs.shortDatePattern);
  return formatDatePattern(serial, fs.shortDatePattern) + " " + formatDatePattern(serial, fs.longTimePattern);
}

std::string formatDatePattern(double serial, std::string_view p) {
  const FormatSettings& fs = formatSettings();
  const DateTimeParts d = partsFromSerial(serial);
  const int wd = Weekday(Variant::date(serial));

  // 12-hour clock when the pattern holds an AM/PM marker.
  bool twelve = false;
  for (std::size_t i = 0; i < p.size(); ++i)
    if (startsWithI(p, i, "AM/PM") || startsWithI(p, i, "A/P") || startsWithI(p, i, "AMPM")) twelve = true;
  int hour = d.hour;
  if (twelve) hour = d.hour % 12 == 0 ? 12 : d.hour % 12;

  std::string out;
  bool afterHour = false;  // "m" right after an hour token means minutes
  for (std::size_t i = 0; i < p.size();) {
    const char c = p[i];
    const char l = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::size_t run = 1;
    while (i + run < p.size() && std::tolower(static_cast<unsigned char>(p[i + run])) == l) ++run;

    if (c == '"') {
      const std::size_t end = p.find('"', i + 1);
      const std::size_t stop = end == std::string_view::npos ? p.size() : end;
      out += p.substr(i + 1, stop - i - 1);
      i = stop + 1;
      continue;
    }
    if (c == '\\' && i + 1 < p.size()) {
      std::size_t k = i + 2;
      while (k < p.size() && (static_cast<unsigned char>(p[k]) & 0xC0) == 0x80) ++k;
      out += p.substr(i + 1, k - i - 1);
      i = k;
      continue;
    }
    if (startsWithI(p, i, "AM/PM")) {
      const bool upper = p[i] == 'A';
      std::string m = d.hour < 12 ? "AM" : "PM";
      out += upper ? m : LCase(m);
      i += 5;
      continue;
    }
    if (startsWithI(p, i, "AMPM")) {
      out += d.hour < 12 ? fs.amDesignator : fs.pmDesignator;
      i += 4;
      continue;
    }
    if (startsWithI(p, i, "A/P")) {
      const bool upper = p[i] == 'A';
      std::string m = d.hour < 12 ? "A" : "P";
      out += upper ? m : LCase(m);
      i += 3;
      continue;
    }
    switch (l) {
      case 'd':
        if (run == 1) out += std::to_string(d.day);
        else if (run == 2) out += two(d.day);
        else if (run == 3) out += std::string(kDayNames[wd - 1]).substr(0, 3);
        else if (run == 4) out += kDayNames[wd - 1];
        else if (run == 5) out += formatDatePattern(serial, fs.shortDatePattern);
        else out += formatDatePattern(serial, fs.longDatePattern);
        afterHour = false;
        break;
      case 'm':
        if (afterHour && run <= 2) {
          out += run == 1 ? std::to_string(d.minute) : two(d.minute);
        } else if (run == 1) {
          out += std::to_string(d.month);
        } else if (run == 2) {
          out += two(d.month);
        } else if (run == 3) {
          out += std::string(kMonthNames[d.month - 1]).substr(0, 3);
        } else {
          out += kMonthNames[d.month - 1];
        }
        afterHour = false;
        break;
      case 'y':
        if (run == 1) {
          out += std::to_string(static_cast<int>(dateSerialOf(d.year, d.month, d.day) - dateSerialOf(d.year, 1, 1)) + 1);
        } else if (run == 2) {
          out += two(d.year % 100);
        } else {
          out += std::to_string(d.year);
        }
        afterHour = false;
        break;
      case 'h':
        out += run == 1 ? std::to_string(hour) : two(hour);
        run = std::min<std::size_t>(run, 2);
        afterHour = true;
        break;
      case 'n':
        out += run == 1 ? std::to_string(d.minute) : two(d.minute);
        run = std::min<std::size_t>(run, 2);
        afterHour = false;
        break;
      case 's':
        out += run == 1 ? std::to_string(d.second) : two(d.second);
        run = std::min<std::size_t>(run, 2);
        afterHour = false;
        break;
      case 'w':
        if (run == 1) {
          out += std::to_string(wd);
        } else {
          // Week of the year, week 1 holding January 1, weeks starting Sunday.
          const double jan1 = dateSerialOf(d.year, 1, 1);
          const int jan1wd = Weekday(Variant::date(jan1));
          const int doy = static_cast<int>(dateSerialOf(d.year, d.month, d.day) - jan1);
          out += std::to_string((doy + jan1wd - 1) / 7 + 1);
          run = 2;
        }
        afterHour = false;
        break;
      case 'q':
        out += std::to_string((d.month - 1) / 3 + 1);
        run = 1;
        afterHour = false;
        break;
      case 'c':
        out += generalDate(serial);
        run = 1;
        afterHour = false;
        break;
      case 't':
        if (run >= 5) {
          out += formatDatePattern(serial, fs.longTimePattern);
          run = 5;
        } else {
          out += p.substr(i, run);
        }
        break;
      case '/':
        out.push_back(fs.dateSeparator);
        run = 1;
        break;
      case ':':
        out.push_back(fs.timeSeparator);
        run = 1;
        break;
      default:
        out += p.substr(i, run);
        break;
    }
    i += run;
  }
  return out;
}

// Named date formats; nullopt when `name` is none.
std::optional<std::string> namedDatePattern(std::string_view name) {
  const FormatSettings& fs = formatSettings();
  if (ieq(name, "Short Date")) return fs.shortDatePattern;
  if (ieq(name, "Long Date")) return fs.longDatePattern;
  if (ieq(name, "Medium Date")) return std::string("dd-mmm-yy");
  if (ieq(name, "Short Time")) return std::string("hh:nn");
  if (ieq(name, "Medium Time")) return std::string("hh:nn AMPM");
  if (ieq(name, "Long Time")) return fs.longTimePattern;
  return std::nullopt;
}

bool isDatePattern(std::string_view p) {
  if (ieq(p, "General Date") || namedDatePattern(p)) return true;
  bool quoted = false;
  bool dateish = false;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const char c = p[i];
    if (c == '"') {
      quoted = !quoted;
      continue;
    }
    if (quoted) continue;
    if (c == '\\') {
      ++i;
      continue;
    }
    if (c == '0' || c == '#') return false;
    const char l = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (std::string_view("dmyhnswqc/:").find(l) != std::string_view::npos) dateish = true;
    if (startsWithI(p, i, "ttttt")) dateish = true;
  }
  return dateish;
}

std::string boolWords(double v, std::string_view name) {
  const bool t = v != 0;
  if (ieq(name, "Yes/No")) return t ? "Yes" : "No";
  if (ieq(name, "True/False")) return t ? "True" : "False";
  return t ? "On" : "Off";
}

}  // namespace

// ---- Public --------------------------------------------------------------------------

const FormatSettings& formatSettings() { return settingsSlot(); }

void setFormatSettings(const FormatSettings& s) {
  std::lock_guard<std::mutex> lock(settingsMutex());
  settingsSlot() = s;
}

std::string formatDate(double serial, std::string_view pattern) {
  if (pattern.empty() || ieq(pattern, "General Date")) return generalDate(serial);
  if (auto named = namedDatePattern(pattern)) return formatDatePattern(serial, *named);
  return formatDatePattern(serial, pattern);
}

std::string formatNumber(double value, std::string_view pattern) {
  if (pattern.empty() || ieq(pattern, "General Number")) return CStr(value);
  if (ieq(pattern, "Currency")) return FormatCurrency(value);
  if (ieq(pattern, "Fixed")) return formatWithSections(value, "0.00");
  if (ieq(pattern, "Standard")) return formatWithSections(value, "#,##0.00");
  if (ieq(pattern, "Percent")) return formatWithSections(value, "0.00%");
  if (ieq(pattern, "Scientific")) return formatWithSections(value, "0.00E+00");
  if (ieq(pattern, "Yes/No") || ieq(pattern, "True/False") || ieq(pattern, "On/Off"))
    return boolWords(value, pattern);
  if (isDatePattern(pattern)) return formatDate(value, pattern);
  return formatWithSections(value, pattern);
}

std::string Format(const Variant& value, std::string_view pattern) {
  switch (value.type()) {
    case VarType::Null: {
      const auto secs = sections(pattern);
      return secs.size() >= 4 ? formatSection(0, secs[3]) : std::string();
    }
    case VarType::Empty: return {};
    case VarType::String: {
      const std::string& s = value.rawString();
      if (pattern.empty()) return s;
      if (auto d = parseNumber(s)) return formatNumber(*d, pattern);
      if (isDatePattern(pattern)) {
        try {
          return formatDate(CDate(value).rawDate(), pattern);
        } catch (const Error&) {
        }
      }
      return s;
    }
    case VarType::Date:
      if (pattern.empty()) return CStr(value);
      if (!isDatePattern(pattern) && (pattern.find('0') != std::string_view::npos ||
                                      pattern.find('#') != std::string_view::npos))
        return formatNumber(value.rawDate(), pattern);
      return formatDate(value.rawDate(), pattern);
    case VarType::Boolean:
      if (pattern.empty()) return CStr(value);
      return formatNumber(value.numericValue(), pattern);
    default:
      if (pattern.empty()) return CStr(value);
      return formatNumber(value.numericValue(), pattern);
  }
}

std::string FormatNumber(const Variant& value, int decimals, bool includeLeadingDigit, bool useParensForNegative,
                         bool groupDigits) {
  if (value.isNull()) raise(err::InvalidUseOfNull);
  const double v = CDbl(value);
  if (decimals < -1) raise(err::InvalidProcedureCall);
  if (decimals == -1) decimals = 2;
  const FormatSettings& fs = formatSettings();
  const Decimal dec = roundDecimal(toDecimal(v), decimals);
  std::string out;
  std::string digits = integerDigits(dec);
  if (digits.empty() && includeLeadingDigit) digits.assign(1, '0');
  out = groupDigits ? grouped(digits, fs.thousandsSeparator) : digits;
  if (decimals > 0) {
    out.push_back(fs.decimalSeparator);
    for (int j = 0; j < decimals; ++j) out.push_back(fractionDigit(dec, j));
  }
  if (v < 0 && !dec.zero()) out = useParensForNegative ? "(" + out + ")" : "-" + out;
  return out;
}

std::string FormatCurrency(const Variant& value, int decimals, bool includeLeadingDigit, bool useParensForNegative,
                           bool groupDigits) {
  const double v = CDbl(value);
  const std::string body = FormatNumber(std::fabs(v), decimals, includeLeadingDigit, false, groupDigits);
  const FormatSettings& fs = formatSettings();
  const std::string withSymbol =
      fs.currencySymbolBefore ? fs.currencySymbol + body : body + " " + fs.currencySymbol;
  bool negative = false;
  for (char c : body)
    if (v < 0 && c >= '1' && c <= '9') negative = true;
  if (!negative) return withSymbol;
  return useParensForNegative ? "(" + withSymbol + ")" : "-" + withSymbol;
}

}  // namespace vb
