/*
 * Parses a tab-separated table of texts into a map from text number to one text per language, and
 * looks texts up in it. load reads the file and hands it to parse, which wants a header line first
 * and then one row per number. Any malformed line throws, so a caller gets a complete catalogue or
 * none.
 */
#include "platform/text/text_server.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "platform/vb/error.h"

namespace text {
namespace {

// Shares its error code with the unreadable file in load, so only the message tells the two apart.
[[noreturn]] void malformed(std::size_t lineNo, const std::string& why) {
  throw vb::Error(ErrCatalogueMissing,
                  "Text catalogue line " + std::to_string(lineNo) + ": " + why);
}

std::vector<std::string> splitTabs(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    std::size_t tab = line.find('\t', start);
    // On the last field tab is npos, and the resulting huge count makes substr stop at the end of
    // the line. A trailing tab therefore yields one more, empty field.
    fields.push_back(line.substr(start, tab - start));
    if (tab == std::string::npos) return fields;
    start = tab + 1;
  }
}

// "\n" is a line break (CR LF, as the program's messages use), "\t" a tab,
// "\\" a backslash; any other backslash stays as written.
std::string unescapeText(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size()) {
      char c = s[i + 1];
      if (c == 'n') {
        out += "\r\n";
        ++i;
        continue;
      }
      if (c == 't' || c == '\\') {
        out += c == 't' ? '\t' : '\\';
        ++i;
        continue;
      }
    }
    out += s[i];
  }
  return out;
}

}  // namespace

Catalogue Catalogue::parse(const std::string& content) {
  Catalogue cat;
  std::istringstream in(content);
  std::string line;
  std::size_t lineNo = 0;
  bool headerSeen = false;
  while (std::getline(in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Left in place, the mark would become part of the first field and the header test would fail.
    if (lineNo == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);  // BOM
    if (line.empty()) continue;
    std::vector<std::string> fields = splitTabs(line);
    if (!headerSeen) {
      if (fields.size() < 1 + LanguageCount || fields[0] != "number")
        malformed(lineNo, "expected the header number<TAB>1<TAB>2<TAB>3");
      headerSeen = true;
      continue;
    }
    long number = 0;
    const std::string& key = fields[0];
    auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), number);
    // from_chars stops at the first character it cannot use, so 12a is caught by the end test; a
    // number too large for long is caught through ec.
    if (ec != std::errc() || end != key.data() + key.size() || key.empty())
      malformed(lineNo, "\"" + key + "\" is not a text number");
    // Fewer texts are accepted: the row is stored short, and find returns null for the languages
    // it lacks.
    if (fields.size() > 1 + LanguageCount)
      malformed(lineNo, "more than " + std::to_string(LanguageCount) + " texts");
    std::vector<std::string> texts;
    for (std::size_t i = 1; i < fields.size(); ++i) texts.push_back(unescapeText(fields[i]));
    // emplace leaves an existing number alone and reports false, which is how a duplicate is
    // noticed.
    if (!cat.texts_.emplace(number, std::move(texts)).second)
      malformed(lineNo, "text " + key + " appears twice");
  }
  if (!headerSeen) malformed(lineNo, "the catalogue is empty");
  return cat;
}

Catalogue Catalogue::load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw vb::Error(ErrCatalogueMissing, "The text catalogue " + path + " cannot be read");
  std::ostringstream content;
  content << in.rdbuf();
  return parse(content.str());
}

// Languages count from 1, so language 2 reads texts[1]. An empty text still gives a non-null
// pointer, which points into the catalogue and must not outlive it.
const std::string* Catalogue::find(long number, long language) const {
  auto it = texts_.find(number);
  if (it == texts_.end() || language < 1) return nullptr;
  const auto& texts = it->second;
  if (static_cast<std::size_t>(language) > texts.size()) return nullptr;
  return &texts[static_cast<std::size_t>(language) - 1];
}

std::vector<long> Catalogue::numbers() const {
  std::vector<long> out;
  out.reserve(texts_.size());
  for (const auto& entry : texts_) out.push_back(entry.first);
  return out;
}

}  // namespace text
