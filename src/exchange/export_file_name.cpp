/*
 * Turns a date text and a time text into a digits-only name with the extension .cmc. The time
 * loses its AM or PM mark first, then both texts have their separators removed by joinParts.
 */
#include "exchange/export_file_name.h"

#include "platform/vb/convert.h"
#include "platform/vb/datetime.h"

namespace {

// Each part before a separator, padded to two digits; the rest as it is.
std::string joinParts(std::string text, char separator) {
  // "3/9/2001" yields "03", then "09"; the remaining "2001" has no separator after it and is
  // appended as it stands.
  std::string result;
  for (std::size_t at = text.find(separator); at != std::string::npos; at = text.find(separator)) {
    std::string part = text.substr(0, at);
    if (part.size() < 2) part = "0" + part;
    result += part;
    text.erase(0, at + 1);
  }
  return result + text;
}

std::string trimBlanks(const std::string& text) {
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::string fctMakeExportFileName(const std::string& dateText, const std::string& timeText) {
  std::string time = timeText;
  std::size_t mark = time.find("AM");
  if (mark == std::string::npos) mark = time.find("PM");
  // Cutting "2:05:07 PM" at the mark leaves a trailing blank, which would otherwise end up in the
  // file name.
  if (mark != std::string::npos) time = trimBlanks(time.substr(0, mark));
  return joinParts(dateText, '/') + joinParts(time, ':') + ".cmc";
}

std::string fctMakeExportFileName() { return fctMakeExportFileName(vb::CStr(vb::Date()), vb::CStr(vb::Time())); }
