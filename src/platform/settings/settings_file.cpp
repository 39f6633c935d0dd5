/*
 * Reads INI text into an ordered list of sections, answers lookups in it and writes it back out.
 * Both load and parse produce the same in-memory form, and save hands the result of serialize to
 * writeFileAtomically. Parsing, reading and setting all match names through equalsNoCase, so they
 * agree on which spellings are the same. Just sections and entries are kept, so comments and
 * ignored lines of a loaded file are gone after a save.
 */
#include "platform/settings/settings_file.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace settings {
namespace {

// The four-iterator std::equal yields false for different lengths instead of reading past the
// shorter string. Bytes outside A-Z compare as they are, whatever the locale.
bool equalsNoCase(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    return lower(x) == lower(y);
  });
}

std::string trim(const std::string& s) {
  const char* blanks = " \t";
  std::size_t first = s.find_first_not_of(blanks);
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

}  // namespace

SettingsFile SettingsFile::load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::ostringstream content;
  // For an empty file this insertion sets content's failbit, yet str() still returns "", so parse
  // yields no sections.
  content << in.rdbuf();
  return parse(content.str());
}

SettingsFile SettingsFile::parse(const std::string& content) {
  SettingsFile file;
  std::istringstream in(content);
  std::string line;
  Section* current = nullptr;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string t = trim(line);
    if (t.empty() || t[0] == ';' || t[0] == '#') continue;
    if (t[0] == '[' && t.back() == ']') {
      std::string name = trim(t.substr(1, t.size() - 2));
      file.addSection(name);
      // Looked up again after each header because addSection may reallocate sections_ and leave an
      // old pointer dangling. A repeated header continues the section that already exists.
      current = file.findSection(name);
      continue;
    }
    std::size_t eq = t.find('=');
    if (!current || eq == std::string::npos) continue;  // stray line: ignored
    // Trimming comes before unescaping so that end blanks written as \x20 survive. The split is at
    // the first '=', so a=b=c gives name a and value b=c.
    std::string name = unescapeValue(trim(t.substr(0, eq)));
    std::string value = unescapeValue(trim(t.substr(eq + 1)));
    auto& entries = current->entries;
    auto it = std::find_if(entries.begin(), entries.end(),
                           [&](const Entry& e) { return equalsNoCase(e.name, name); });
    if (it == entries.end())
      entries.push_back({name, value});
    else
      it->value = value;  // the last line of a repeated name wins
  }
  return file;
}

std::string SettingsFile::serialize() const {
  std::string out;
  for (const Section& section : sections_) {
    if (!out.empty()) out += '\n';
    out += '[' + section.name + "]\n";
    for (const Entry& e : section.entries) out += escapeName(e.name) + '=' + escapeValue(e.value) + '\n';
  }
  return out;
}

SettingsFile::Section* SettingsFile::findSection(const std::string& section) {
  auto it = std::find_if(sections_.begin(), sections_.end(),
                         [&](const Section& s) { return equalsNoCase(s.name, section); });
  return it == sections_.end() ? nullptr : &*it;
}

const SettingsFile::Section* SettingsFile::findSection(const std::string& section) const {
  // The non-const overload changes nothing, and its result becomes const again on return.
  return const_cast<SettingsFile*>(this)->findSection(section);
}

bool SettingsFile::hasSection(const std::string& section) const { return findSection(section) != nullptr; }

std::optional<std::string> SettingsFile::get(const std::string& section, const std::string& name) const {
  const Section* s = findSection(section);
  if (!s) return std::nullopt;
  for (const Entry& e : s->entries)
    if (equalsNoCase(e.name, name)) return e.value;
  return std::nullopt;
}

void SettingsFile::addSection(const std::string& section) {
  if (!findSection(section)) sections_.push_back({section, {}});
}

void SettingsFile::set(const std::string& section, const std::string& name, const std::string& value) {
  addSection(section);
  // addSection has made sure the section exists, so the pointer is not null here.
  auto& entries = findSection(section)->entries;
  for (Entry& e : entries) {
    if (equalsNoCase(e.name, name)) {
      e.value = value;
      return;
    }
  }
  entries.push_back({name, value});
}

bool SettingsFile::save(const std::string& path) const { return writeFileAtomically(path, serialize()); }

}  // namespace settings
