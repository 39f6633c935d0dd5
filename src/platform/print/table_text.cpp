#include "platform/print/table_text.h"

#include <cstdlib>

namespace prn {

namespace {

std::vector<std::string> split(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::string::size_type start = 0;
  for (;;) {
    const auto at = s.find(sep, start);
    out.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return out;
    start = at + 1;
  }
}

TableColumn parseColumn(const std::string& spec) {
  TableColumn c;
  std::string number = spec;
  if (!number.empty() && (number[0] == '<' || number[0] == '>' || number[0] == '^')) {
    c.align = number[0] == '>' ? Align::Right : number[0] == '^' ? Align::Centre : Align::Left;
    number.erase(0, 1);
  }
  c.width = std::atof(number.c_str());
  return c;
}

}  // namespace

Table parseTableText(const std::string& text) {
  Table table;
  std::string sections = text;
  for (char& ch : sections)
    if (ch == '\r') ch = ';';
  const auto at = sections.find(';');
  const std::string format = sections.substr(0, at);
  if (!format.empty())
    for (const std::string& spec : split(format, '|')) table.columns.push_back(parseColumn(spec));
  if (at == std::string::npos) return table;
  for (const std::string& row : split(sections.substr(at + 1), ';')) {
    if (row.empty()) continue;
    table.rows.push_back(split(row, '|'));
  }
  return table;
}

}  // namespace prn
