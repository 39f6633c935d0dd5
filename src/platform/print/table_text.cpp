/*
 * Turns table strings into columns and rows of cells, and plain text into a cell that comes
 * through that unchanged. One splitter runs twice: first over the whole string at ";" and carriage
 * return, then over each section at "|". Escapes stay in place through both passes and are removed
 * only from the finished cells, so an escaped separator is not taken for a real one.
 */
#include "platform/print/table_text.h"

#include <cstdlib>

namespace prn {

namespace {

constexpr char Escape = '\\';

// Shared by split, unescape and escapeCell: a separator missing from this list could not be
// escaped.
bool special(char ch) { return ch == '|' || ch == ';' || ch == '\r' || ch == Escape; }

// Splits at any character of `separators` that is not escaped; the pieces
// keep their escapes.
std::vector<std::string> split(const std::string& s, const std::string& separators) {
  // Starts with one empty piece, so even an empty string has a front().
  std::vector<std::string> out(1);
  for (std::size_t i = 0; i < s.size(); ++i) {
    // A backslash before any other character, or at the very end, is ordinary text.
    if (s[i] == Escape && i + 1 < s.size() && special(s[i + 1])) {
      out.back() += s.substr(i, 2);
      ++i;
    } else if (separators.find(s[i]) != std::string::npos) {
      out.emplace_back();
    } else {
      out.back() += s[i];
    }
  }
  return out;
}

std::string unescape(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == Escape && i + 1 < s.size() && special(s[i + 1])) ++i;
    out += s[i];
  }
  return out;
}

TableColumn parseColumn(const std::string& spec) {
  TableColumn c;
  std::string number = spec;
  // "^" centres the column. The rest is read as a number: ">800" gives Right and 800, and no
  // number gives 0.
  if (!number.empty() && (number[0] == '<' || number[0] == '>' || number[0] == '^')) {
    c.align = number[0] == '>' ? Align::Right : number[0] == '^' ? Align::Centre : Align::Left;
    number.erase(0, 1);
  }
  c.width = std::atof(number.c_str());
  return c;
}

}  // namespace

std::string escapeCell(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    if (special(ch)) out += Escape;
    out += ch;
  }
  return out;
}

std::vector<std::string> splitCells(const std::string& row) {
  std::vector<std::string> cells = split(row, "|");
  for (std::string& cell : cells) cell = unescape(cell);
  return cells;
}

Table parseTableText(const std::string& text) {
  Table table;
  // "<2000|>800;a|b;" gives the sections "<2000|>800", "a|b" and "", so two columns and one row.
  const std::vector<std::string> sections = split(text, ";\r");
  if (!sections.front().empty())
    for (const std::string& spec : split(sections.front(), "|")) table.columns.push_back(parseColumn(spec));
  for (std::size_t i = 1; i < sections.size(); ++i)
    if (!sections[i].empty()) table.rows.push_back(splitCells(sections[i]));
  return table;
}

}  // namespace prn
