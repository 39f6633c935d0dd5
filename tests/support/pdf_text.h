#pragma once
// What a PDF file says, read with poppler's pdftotext: its text, and its
// words with their boxes in points from each page's top-left corner.

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

namespace testing_support {

struct PdfWord {
  int page = 0;  // from 0
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  std::string text;
};

struct PdfPage {
  double width = 0, height = 0;  // points
};

struct PdfLayout {
  std::vector<PdfPage> pages;
  std::vector<PdfWord> words;
};

// The standard output of a shell command.
inline std::string commandOutput(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

inline std::string shellQuoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// The ligatures the fonts set ("ﬂ") spelled out, as a reader's search does.
inline std::string withoutLigatures(std::string text) {
  const std::pair<const char*, const char*> ligatures[] = {
      {"\xEF\xAC\x80", "ff"}, {"\xEF\xAC\x81", "fi"}, {"\xEF\xAC\x82", "fl"}, {"\xEF\xAC\x83", "ffi"}, {"\xEF\xAC\x84", "ffl"}};
  for (const auto& [ligature, letters] : ligatures) text = std::regex_replace(text, std::regex(ligature), letters);
  return text;
}

// The text in reading order, the cells of a table row on one line; every
// run of blanks becomes one blank.
inline std::string pdfText(const std::string& path) {
  const std::string text = withoutLigatures(commandOutput("pdftotext -layout " + shellQuoted(path) + " - 2>/dev/null"));
  return std::regex_replace(text, std::regex("[ \t]+"), " ");
}

// A word of pdftotext's XHTML as printed.
inline std::string wordText(std::string word) {
  const std::pair<const char*, const char*> entities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&#39;", "'"}, {"&amp;", "&"}};
  for (const auto& [entity, character] : entities) word = std::regex_replace(word, std::regex(entity), character);
  return withoutLigatures(word);
}

inline PdfLayout pdfLayout(const std::string& path) {
  const std::string html = commandOutput("pdftotext -bbox " + shellQuoted(path) + " - 2>/dev/null");
  PdfLayout layout;
  const std::regex page(R"re(<page width="([0-9.]+)" height="([0-9.]+)">)re");
  const std::regex word(R"re(<word xMin="([0-9.-]+)" yMin="([0-9.-]+)" xMax="([0-9.-]+)" yMax="([0-9.-]+)">([^<]*)</word>)re");
  const std::regex either(R"re(<page [^>]*>|<word [^>]*>[^<]*</word>)re");
  for (std::sregex_iterator it(html.begin(), html.end(), either), end; it != end; ++it) {
    const std::string found = it->str();
    std::smatch m;
    if (std::regex_match(found, m, page)) {
      layout.pages.push_back({std::stod(m[1]), std::stod(m[2])});
    } else if (std::regex_match(found, m, word) && !layout.pages.empty()) {
      layout.words.push_back({static_cast<int>(layout.pages.size()) - 1, std::stod(m[1]), std::stod(m[2]),
                              std::stod(m[3]), std::stod(m[4]), wordText(m[5])});
    }
  }
  return layout;
}

}  // namespace testing_support
