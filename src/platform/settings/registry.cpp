/*
 * Answers registry-style calls from the settings file. Opening a key turns its path into a section
 * name and files it under a numeric handle; reads and writes look up that handle, check its access
 * bits and load the file afresh, so they see changes made to it in between. One mutex guards the
 * handles, the chosen path and the whole of each read or write. readSetting and writeSetting wrap
 * the sequence of opening, using and closing a key.
 */
#include "platform/settings/registry.h"

#include <cctype>
#include <cstring>
#include <map>
#include <mutex>

#include "platform/settings/settings_file.h"

namespace settings {
namespace {

struct OpenKey {
  std::string section;
  DWORD access = 0;
  bool created = false;  // RegCreateKeyExA: the section appears with the first value
};

struct State {
  std::mutex mutex;
  std::string file;  // empty: settingsFileLocation()
  std::map<HKEY, OpenKey> keys;
  HKEY next = 1;
};

// Built on first use, so calls made during static initialisation of other code find it ready.
State& state() {
  static State s;
  return s;
}

// The caller must hold the mutex; locking it again here would be an error, as it is not recursive.
std::string fileLocked(const State& s) { return s.file.empty() ? settingsFileLocation() : s.file; }

// The section named by a key path under the program's key, "" when the path
// lies elsewhere. Trailing backslashes are not part of the section.
std::string sectionOf(const std::string& subKey) {
  const std::string prefix = CookvaultKeyPath;
  // The program's key itself, with nothing after it, names no section.
  if (subKey.size() <= prefix.size()) return {};
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(subKey[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
      return {};
  // The prefix matches in any letter case, while the section keeps the case it was given. A path
  // ending in "Print\Margin\" gives "Print\Margin".
  std::string section = subKey.substr(prefix.size());
  while (!section.empty() && section.back() == '\\') section.pop_back();
  return section;
}

LONG openKey(HKEY root, const std::string& subKey, DWORD access, bool create, HKEY* result) {
  if (!result) return ERROR_INVALID_PARAMETER;
  if (root != HKEY_LOCAL_MACHINE) return ERROR_INVALID_HANDLE;
  std::string section = sectionOf(subKey);
  if (section.empty()) return ERROR_FILE_NOT_FOUND;
  State& s = state();
  std::lock_guard lock(s.mutex);
  // Only opening looks in the file. Creating leaves it untouched, and RegSetValueExA adds the
  // section with the first value.
  if (!create && !SettingsFile::load(fileLocked(s)).hasSection(section)) return ERROR_FILE_NOT_FOUND;
  // Counting starts at 1 and goes up, so 0 is no valid handle and a closed one is not handed out
  // again.
  HKEY handle = s.next++;
  s.keys[handle] = OpenKey{section, access, create};
  *result = handle;
  return ERROR_SUCCESS;
}

}  // namespace

void useSettingsFile(const std::string& path) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  s.file = path;
}

std::string currentSettingsFile() {
  State& s = state();
  std::lock_guard lock(s.mutex);
  return fileLocked(s);
}

LONG RegOpenKeyExA(HKEY root, const std::string& subKey, DWORD, DWORD access, HKEY* result) {
  return openKey(root, subKey, access, false, result);
}

LONG RegCreateKeyExA(HKEY root, const std::string& subKey, HKEY* result) {
  return openKey(root, subKey, KEY_ALL_ACCESS, true, result);
}

LONG RegQueryValueExA(HKEY key, const std::string& name, DWORD, DWORD* type, std::string* data, DWORD* size) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  auto it = s.keys.find(key);
  if (it == s.keys.end()) return ERROR_INVALID_HANDLE;
  if (!(it->second.access & KEY_QUERY_VALUE)) return ERROR_ACCESS_DENIED;
  std::optional<std::string> value = SettingsFile::load(fileLocked(s)).get(it->second.section, name);
  if (!value) return ERROR_FILE_NOT_FOUND;
  if (type) *type = REG_SZ;
  // Must come before the move below, which empties the text. "abc" gives 4.
  if (size) *size = static_cast<DWORD>(value->size() + 1);
  if (data) *data = std::move(*value);
  return ERROR_SUCCESS;
}

LONG RegSetValueExA(HKEY key, const std::string& name, DWORD, DWORD type, const std::string& data) {
  std::string text;
  if (type == REG_SZ) {
    text = data;
  } else if (type == REG_DWORD && data.size() == 4) {
    std::uint32_t bits = 0;
    // Goes from the last byte to the first, as the lowest comes first in the data. The bytes FE FF
    // FF FF become 0xFFFFFFFE, stored as "-2".
    for (int i = 3; i >= 0; --i) bits = (bits << 8) | static_cast<unsigned char>(data[static_cast<std::size_t>(i)]);
    text = std::to_string(static_cast<std::int32_t>(bits));
  } else {
    return ERROR_INVALID_PARAMETER;
  }
  State& s = state();
  // Held from the load to the save, so that two threads writing different values do not undo each
  // other's change.
  std::lock_guard lock(s.mutex);
  auto it = s.keys.find(key);
  if (it == s.keys.end()) return ERROR_INVALID_HANDLE;
  if (!(it->second.access & KEY_SET_VALUE)) return ERROR_ACCESS_DENIED;
  std::string path = fileLocked(s);
  SettingsFile file = SettingsFile::load(path);
  // A key opened (not created) whose section has gone since: write nothing.
  if (!it->second.created && !file.hasSection(it->second.section)) return ERROR_FILE_NOT_FOUND;
  // Changes only the copy in memory; the value counts as written once save succeeds.
  file.set(it->second.section, name, text);
  return file.save(path) ? ERROR_SUCCESS : ERROR_WRITE_FAULT;
}

LONG RegCloseKey(HKEY key) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  return s.keys.erase(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

std::string readSetting(const std::string& section, const std::string& name) {
  HKEY key = 0;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, CookvaultKeyPath + section, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
    return {};
  std::string value;
  DWORD type = 0, size = 0;
  if (RegQueryValueExA(key, name, 0, &type, &value, &size) != ERROR_SUCCESS) value.clear();
  // Closed even when the read failed, or the handle would stay in the table.
  RegCloseKey(key);
  return value;
}

bool writeSetting(const std::string& section, const std::string& name, const std::string& value) {
  HKEY key = 0;
  if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, CookvaultKeyPath + section, &key) != ERROR_SUCCESS) return false;
  // The result is kept until the key is closed, so a failed write still releases its handle.
  LONG rc = RegSetValueExA(key, name, 0, REG_SZ, value);
  RegCloseKey(key);
  return rc == ERROR_SUCCESS;
}

}  // namespace settings
