#pragma once
// The settings store: single values by section and name, the start-up loader
// that copies every setting into its variable (globals.h), and the disguise
// under which the mail password is stored.

#include <string>
#include <string_view>

#include "platform/settings/registry.h"
#include "platform/vb/variant.h"

namespace sys {
class Identity;
}

// One value of the program's key plus `section` ("Print\Margin"); "" when it
// is absent or cannot be read.
std::string fctGetSetting(const std::string& section, const std::string& name);
// Writes one text value, creating the section when missing. False when the
// store could not be written.
bool fctSaveSetting(const std::string& section, const std::string& name, const std::string& value);

// Reads the user and computer names and every setting into its variable.
// Each value is converted on its own: a value that does not convert gives 0
// and loading goes on.
void subLoadSettings();

// Where the loader takes the user and computer names from (tests); nullptr
// restores the system's.
void useIdentity(const sys::Identity* identity);

// The computer name as the loader keeps it.
void fctGetComputerName(std::string& name);

// The reversible password transform: texts are reversed and each character's
// Windows-1252 code mapped with its position. Empty and Null pass unchanged;
// Integer, Long, Double and Date values are transformed over their bytes;
// other subtypes give Empty.
vb::Variant fctEncodeValue(const vb::Variant& value);
vb::Variant fctDecodeValue(const vb::Variant& value);
std::string fctEncodeString(std::string_view text);
std::string fctDecodeString(std::string_view text);
// The mail password as the settings file keeps it: the transform over its
// UTF-8 bytes behind a marking byte, so that every character survives.
// Values of the older form (the transform over Windows-1252) read as before.
std::string fctEncodePassword(std::string_view password);
std::string fctDecodePassword(std::string_view stored);

// The registry calls under the routines above.
std::string fctQueryValue(const std::string& keyPath, const std::string& name);
// The value as a Variant (text, or a Long for a number value); the registry
// result code, -1 for a type it cannot read.
long fctQueryValueEx(settings::HKEY key, const std::string& name, vb::Variant& result);
// Opens (creating when missing) the key and writes the value; the result code.
long subSetKeyValue(const std::string& keyPath, const std::string& name, const vb::Variant& value,
                    settings::DWORD type);
long fctSetValueEx(settings::HKEY key, const std::string& name, settings::DWORD type, const vb::Variant& value);
