#pragma once
// The registry calls the settings routines use, over the settings file.
// Keys live under HKEY_LOCAL_MACHINE at "SOFTWARE\HLX\Cookvault\1.0\" + section
// (the section may hold a backslash: "Print\Margin"). Every value is text:
// a REG_DWORD written is stored as its decimal text and reads back as REG_SZ.
// The functions return a result code (ERROR_SUCCESS = 0, else an error).

#include <cstdint>
#include <string>

namespace settings {

using HKEY = std::intptr_t;
using LONG = long;
using DWORD = std::uint32_t;

inline constexpr HKEY HKEY_LOCAL_MACHINE = static_cast<HKEY>(0x80000002);

inline constexpr LONG ERROR_SUCCESS = 0;
inline constexpr LONG ERROR_FILE_NOT_FOUND = 2;
inline constexpr LONG ERROR_ACCESS_DENIED = 5;
inline constexpr LONG ERROR_INVALID_HANDLE = 6;
inline constexpr LONG ERROR_WRITE_FAULT = 29;
inline constexpr LONG ERROR_INVALID_PARAMETER = 87;
inline constexpr LONG ERROR_MORE_DATA = 234;

inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_DWORD = 4;

inline constexpr DWORD KEY_QUERY_VALUE = 0x0001;
inline constexpr DWORD KEY_SET_VALUE = 0x0002;
inline constexpr DWORD KEY_ALL_ACCESS = 0xF003F;

// The program's key path; the section follows it directly.
inline constexpr const char* CookvaultKeyPath = "SOFTWARE\\HLX\\Cookvault\\1.0\\";

// The settings file the calls below use: settingsFileLocation() unless a test
// or the start-up code pointed them elsewhere. An empty path restores the default.
void useSettingsFile(const std::string& path);
std::string currentSettingsFile();

// Opens an existing key. ERROR_FILE_NOT_FOUND when the path is not under the
// program's key or its section is not in the file.
LONG RegOpenKeyExA(HKEY root, const std::string& subKey, DWORD options, DWORD access, HKEY* result);
// Opens the key, creating its section (on the first value written) when missing.
LONG RegCreateKeyExA(HKEY root, const std::string& subKey, HKEY* result);

// Reads a value. With data == nullptr: sets *type (REG_SZ) and *size (the
// text's length + 1, its terminating NUL included). With data: sets *data to
// the text (no terminating NUL) and *size as above. ERROR_FILE_NOT_FOUND when
// the value is missing.
LONG RegQueryValueExA(HKEY key, const std::string& name, DWORD reserved, DWORD* type,
                      std::string* data, DWORD* size);

// Writes a value: REG_SZ takes `data` as the text, every byte of it (no
// terminating NUL: a scrambled password may itself end in a NUL byte);
// REG_DWORD takes `data` as 4 little-endian bytes and stores the number's
// decimal text. The file is
// rewritten atomically; ERROR_WRITE_FAULT when that fails (nothing is lost
// silently), ERROR_INVALID_PARAMETER for another type.
LONG RegSetValueExA(HKEY key, const std::string& name, DWORD reserved, DWORD type,
                    const std::string& data);

LONG RegCloseKey(HKEY key);

}  // namespace settings

namespace settings {

// The two operations the program's settings routines need, over the calls
// above: a missing file, section or value reads as ""; a write creates the
// section when missing and returns false when the file cannot be written.
std::string readSetting(const std::string& section, const std::string& name);
bool writeSetting(const std::string& section, const std::string& name, const std::string& value);

}  // namespace settings
