/*
 * Turns stored recipe values into display text and typed text back into numbers. Note texts become
 * step lists, and stored amounts are scaled by the servings and formatted for a grid cell. Typed
 * servings are first checked character by character, then read by the same tolerant number reader
 * that callers can use directly. The functions keep no state between calls.
 */
#include "browser/recipe_display_rules.h"

#include "data/quantities.h"
#include "data/texts.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"

namespace browser {

namespace {
const std::string ParagraphMark = "\xC2\xB6";  // ¶
const std::string EndMark = "\xC2\xA4";        // ¤
}  // namespace

std::vector<std::string> fctNoteSteps(std::string note) {
  const auto end = note.find(EndMark);
  if (end != std::string::npos) note.erase(end);
  if (note.empty()) return {};
  // A closing mark is added when missing, so the split leaves one piece after the last step.
  // "Boil¶Serve" becomes "Boil¶Serve¶" and splits into "Boil", "Serve" and "", whose blank last
  // piece is dropped below.
  if (note.size() < ParagraphMark.size() || note.compare(note.size() - ParagraphMark.size(), ParagraphMark.size(), ParagraphMark) != 0)
    note += ParagraphMark;
  std::vector<std::string> parts = vb::Split(note, ParagraphMark);
  if (parts.size() < 2) return {};
  if (vb::Trim(parts.back()).empty()) parts.pop_back();
  for (auto& p : parts) p = vb::Trim(p);
  return parts;
}

std::string fctQuantityCellText(const std::string& storedText, double servings, int quantityDisplay) {
  const std::string t = vb::Trim(storedText);
  double stored = 0;
  if (!t.empty()) {
    auto n = vb::parseNumber(t);
    if (!n) n = vb::parseNumber(vb::Replace(t, ",", "."));
    stored = n.value_or(0);
  }
  const double q = stored * servings;
  std::string text = vb::Trim(quantityDisplay == 1 ? fctQtyToFraction(q) : fctFormatNumber(q));
  // Tested on the formatted text, so an amount that formats as "0" is blank too.
  return text == "0" ? std::string() : text;
}

double fctParseNumber(const std::string& text) {
  if (text.empty()) return 0;
  const std::u32string s = vb::toUtf32(text);
  std::u32string fraction, whole;
  bool mark = false;
  std::size_t i = s.size();
  // Read from the right, so the first mark met is the decimal one: "1.234,5" gives fraction "5"
  // and whole "1234", read as 1234.5. Without a mark, fraction ends up holding the whole text.
  while (i > 0) {
    const char32_t c = s[--i];
    if (c == U',' || c == U'.') {
      mark = true;
      break;
    }
    if (c != U'&' && c != U'%') fraction.insert(fraction.begin(), c);
  }
  if (mark) {
    while (i > 0) {
      const char32_t c = s[--i];
      if (c >= U'0' && c <= U'9') whole.insert(whole.begin(), c);
    }
    return vb::leadingNumber(vb::toUtf8(whole + U"." + fraction));
  }
  return vb::leadingNumber(vb::toUtf8(fraction));
}

std::optional<double> fctServingsFromText(const std::string& text) {
  const std::string t = vb::Trim(text);
  if (t.empty()) return 1.0;
  int marks = 0, digits = 0;
  for (char c : t) {
    if (c >= '0' && c <= '9') ++digits;
    else if (c == '.' || c == ',') ++marks;
    else return std::nullopt;
  }
  // A sign or letter has already been refused above; "1,000.5" fails here for its two marks.
  if (digits == 0 || marks > 1) return std::nullopt;
  const double v = fctParseNumber(t);
  return v > 0 ? v : 1.0;
}

std::string fctLabelText(const std::string& text) { return vb::Replace(text, "&", "&&"); }

std::string fctCountsStatusText(long listCount, long basketCount) {
  return std::to_string(listCount) + fctGetText(1289) + "/ " + std::to_string(basketCount) + fctGetText(1290);
}

ShopStats fctShopStatsText(long itemCount, const std::string& dateText) {
  if (itemCount != 0) return {std::to_string(itemCount), " ingredients  [" + dateText + "]"};
  return {std::string(), "(empty)  [" + dateText + "]"};
}

}  // namespace browser
