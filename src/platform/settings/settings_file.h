#pragma once
// Where the settings file and the program folder live, and the settings file
// itself: an INI file of sections and name=value lines.
//
// Format (scripts/install-folder writes the first one):
//   [Section]            the section text as is, e.g. [Print\Margin]
//   Name=value           value escaped: "\\" backslash, "\xNN" control bytes,
//                        bytes that are not UTF-8, and blanks at either end
// Sections and names compare without regard to (ASCII) case; blank lines and
// lines starting with ';' or '#' are ignored. Saving is atomic (temporary
// file, fsync, rename) and leaves the file at mode 0600.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace settings {

// $COOKVAULT_SETTINGS, else $XDG_CONFIG_HOME/HLX/Cookvault.ini
// ($XDG_CONFIG_HOME defaults to ~/.config).
std::string settingsFileLocation();

// $COOKVAULT_HOME, else $XDG_DATA_HOME/Cookvault ($XDG_DATA_HOME defaults to
// ~/.local/share); always ends in "/".
std::string defaultProgramFolder();

// Value escaping of the file format; unescape(escape(s)) == s for any bytes.
std::string escapeValue(const std::string& raw);
std::string unescapeValue(const std::string& stored);
// Names escape like values, and also "=" and a leading "[", ";" or "#".
std::string escapeName(const std::string& raw);

class SettingsFile {
 public:
  // A missing file reads as empty; an unreadable one too (reads give "").
  static SettingsFile load(const std::string& path);
  static SettingsFile parse(const std::string& content);
  std::string serialize() const;

  bool hasSection(const std::string& section) const;
  std::optional<std::string> get(const std::string& section, const std::string& name) const;
  // Creates the section and the name when missing; keeps the first spelling.
  void set(const std::string& section, const std::string& name, const std::string& value);
  void addSection(const std::string& section);

  // Writes the whole file atomically; false when it cannot be written.
  bool save(const std::string& path) const;

 private:
  struct Entry {
    std::string name;
    std::string value;
  };
  struct Section {
    std::string name;
    std::vector<Entry> entries;
  };
  Section* findSection(const std::string& section);
  const Section* findSection(const std::string& section) const;
  std::vector<Section> sections_;
};

// Replaces `path` with `content` atomically at mode 0600: writes a temporary
// file beside it, fsyncs it, renames it over `path`, fsyncs the folder.
// `beforeRename` runs between the fsync and the rename (tests use it to
// simulate a crash there). Returns false on any failure, leaving `path` as it was.
bool writeFileAtomically(const std::string& path, const std::string& content,
                         const std::function<void()>& beforeRename = {});

}  // namespace settings
