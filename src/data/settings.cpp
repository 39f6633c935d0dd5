/*
 * Reads and writes the program's settings under HKEY_LOCAL_MACHINE and fills the setting globals
 * from them. subLoadSettings fetches each value as text through fctGetSetting, which answers "" on
 * failure, so the conversion helpers decide what a missing value means. Saving takes the reverse
 * path through subSetKeyValue and fctSetValueEx. The file also holds a reversible byte transform
 * for strings, numbers and passwords. useIdentity must come before subLoadSettings if the user and
 * computer names are to come from another source.
 */
#include "data/settings.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "data/code_table_schema.h"
#include "data/globals.h"
#include "platform/system/identity.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"

using namespace settings;

namespace {

// Null selects the system's identity. The object is not owned here and must stay alive while it is
// set.
const sys::Identity* gIdentity = nullptr;

const sys::Identity& identity() {
  static const sys::SystemIdentity system;
  return gIdentity ? *gIdentity : system;
}

// The strict conversions: text in the locale, rounded halves to even. A text
// that does not convert gives 0 for this value only.
int strictInteger(const std::string& text) {
  // Only vb::Error becomes 0; other exceptions pass on to the caller.
  try {
    return vb::CInt(text);
  } catch (const vb::Error&) {
    return 0;
  }
}

long strictLong(const std::string& text) {
  try {
    return vb::CLng(text);
  } catch (const vb::Error&) {
    return 0;
  }
}

// The number the text begins with ("2abc" -> 2), rounded.
int leadingInteger(const std::string& text) {
  try {
    return vb::CInt(vb::leadingNumber(text));
  } catch (const vb::Error&) {
    return 0;
  }
}

// Writers store "Y" or "N"; anything but exactly "N" counts as yes.
bool yesNo(const std::string& text) { return text != "N"; }

// Bytes of the transform: byte i of the output (from 1) is
// (i + 14 - input byte L + 1 - i) And 255, so the bytes come out reversed.
std::string encodeBytes(std::string_view in) {
  // For "AB" (65, 66) the first output byte is 1 + 14 - 66 = -51, masked to 205, and the second is
  // 2 + 14 - 65 = -49, masked to 207. The mask wraps negative results into one byte.
  const std::size_t n = in.size();
  std::string out(n, '\0');
  for (std::size_t i = 1; i <= n; ++i) {
    const int a = static_cast<unsigned char>(in[n - i]);
    out[i - 1] = static_cast<char>((static_cast<int>(i) + 14 - a) & 255);
  }
  return out;
}

// Inverse of encodeBytes: the same sum, but read forwards and written backwards. The bytes 205,
// 207 give 66 for the last place and 65 for the first, so "AB" again. Changing the sum or the
// order in one function alone makes stored values unreadable.
std::string decodeBytes(std::string_view in) {
  const std::size_t n = in.size();
  std::string out(n, '\0');
  for (std::size_t i = 1; i <= n; ++i) {
    const int a = static_cast<unsigned char>(in[i - 1]);
    out[n - i] = static_cast<char>((static_cast<int>(i) + 14 - a) & 255);
  }
  return out;
}

// A number transformed over the bytes of its value.
template <class T>
T transformNumber(T value, std::string (*transform)(std::string_view)) {
  // The transform must keep the length, since sizeof(T) bytes are copied back. An encoded number
  // is a mere bit pattern, and its value means nothing until decoded.
  std::string bytes(sizeof(T), '\0');
  std::memcpy(bytes.data(), &value, sizeof(T));
  bytes = transform(bytes);
  std::memcpy(&value, bytes.data(), sizeof(T));
  return value;
}

// The result keeps the type of the input, so a decoder knows which bytes to undo. Strings pass
// through Windows-1252 to have one byte per character. Empty and Null come back unchanged, and a
// type not listed gives Empty.
vb::Variant transformValue(const vb::Variant& value, std::string (*transform)(std::string_view)) {
  switch (value.type()) {
    case vb::VarType::Empty:
    case vb::VarType::Null:
      return value;
    case vb::VarType::String:
      return vb::fromWindows1252(transform(vb::toWindows1252(value.rawString())));
    case vb::VarType::Integer:
      return vb::Variant::integer(transformNumber(value.rawInteger(), transform));
    case vb::VarType::Long:
      return vb::Variant::longValue(transformNumber(value.rawLong(), transform));
    case vb::VarType::Double:
      return vb::Variant(transformNumber(value.rawDouble(), transform));
    case vb::VarType::Date:
      return vb::Variant::date(transformNumber(value.rawDate(), transform));
    default:
      return vb::Variant();
  }
}

}  // namespace

std::string fctEncodeString(std::string_view text) { return vb::fromWindows1252(encodeBytes(vb::toWindows1252(text))); }
std::string fctDecodeString(std::string_view text) { return vb::fromWindows1252(decodeBytes(vb::toWindows1252(text))); }
vb::Variant fctEncodeValue(const vb::Variant& value) { return transformValue(value, encodeBytes); }

namespace {
// Leads the UTF-8 form; UTF-8 text, which the older form always is, never
// holds this byte.
constexpr char Utf8Mark = '\xFF';
}  // namespace

// Encodes the bytes of the password as they are, without the code page step of fctEncodeString, so
// characters outside Windows-1252 survive. An empty password is stored as "" without the mark.
std::string fctEncodePassword(std::string_view password) {
  return password.empty() ? std::string() : Utf8Mark + encodeBytes(password);
}

std::string fctDecodePassword(std::string_view stored) {
  // The mark tells the two forms apart and is not part of the encoded bytes, so it is removed
  // before decoding.
  if (!stored.empty() && stored.front() == Utf8Mark) return decodeBytes(stored.substr(1));
  return fctDecodeString(stored);
}
vb::Variant fctDecodeValue(const vb::Variant& value) { return transformValue(value, decodeBytes); }

long fctQueryValueEx(HKEY key, const std::string& name, vb::Variant& result) {
  result = vb::Variant();
  DWORD type = 0;
  DWORD size = 0;
  // The first call asks only for the type; the second, in the branch for that type, fetches the
  // data. The result stays Empty unless that second call succeeds.
  LONG rc = RegQueryValueExA(key, name, 0, &type, nullptr, &size);
  if (rc != ERROR_SUCCESS) return rc;
  std::string data;
  if (type == REG_SZ) {
    rc = RegQueryValueExA(key, name, 0, &type, &data, &size);
    if (rc == ERROR_SUCCESS) result = data;
    return rc;
  }
  if (type == REG_DWORD) {
    rc = RegQueryValueExA(key, name, 0, &type, &data, &size);
    if (rc == ERROR_SUCCESS) result = vb::Variant::longValue(vb::CLng(data));
    return rc;
  }
  // Types other than REG_SZ and REG_DWORD are not read and give -1.
  return -1;
}

std::string fctQueryValue(const std::string& keyPath, const std::string& name) {
  HKEY key = 0;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, keyPath, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) return "";
  vb::Variant result;
  // A number that fails to convert raises; catching it here lets the key be closed below and makes
  // the answer "".
  try {
    fctQueryValueEx(key, name, result);
  } catch (const vb::Error&) {
    result = vb::Variant();
  }
  RegCloseKey(key);
  return result.isEmpty() ? std::string() : vb::CStr(result);
}

long fctSetValueEx(HKEY key, const std::string& name, DWORD type, const vb::Variant& value) {
  if (type == REG_SZ) return RegSetValueExA(key, name, 0, REG_SZ, vb::CStr(value));
  if (type == REG_DWORD) {
    const uint32_t number = static_cast<uint32_t>(vb::CLng(value));
    std::string bytes(4, '\0');
    // Lowest byte first, as REG_DWORD is laid out: 258 becomes 2, 1, 0, 0.
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((number >> (8 * i)) & 255);
    return RegSetValueExA(key, name, 0, REG_DWORD, bytes);
  }
  return ERROR_INVALID_PARAMETER;
}

// Creates the key when it is missing, so a first save needs no preparation. The code returned is
// that of the step that failed, or of the write.
long subSetKeyValue(const std::string& keyPath, const std::string& name, const vb::Variant& value, DWORD type) {
  HKEY key = 0;
  LONG rc = RegCreateKeyExA(HKEY_LOCAL_MACHINE, keyPath, &key);
  if (rc != ERROR_SUCCESS) return rc;
  rc = fctSetValueEx(key, name, type, value);
  RegCloseKey(key);
  return rc;
}

std::string fctGetSetting(const std::string& section, const std::string& name) {
  // A missing value, a failed read and a stored empty text all look the same to the caller.
  try {
    return fctQueryValue(CookvaultKeyPath + section, name);
  } catch (const std::exception&) {
    return "";
  }
}

bool fctSaveSetting(const std::string& section, const std::string& name, const std::string& value) {
  try {
    return subSetKeyValue(CookvaultKeyPath + section, name, value, REG_SZ) == ERROR_SUCCESS;
  } catch (const std::exception&) {
    return false;
  }
}

void useIdentity(const sys::Identity* identity) { gIdentity = identity; }

void fctGetComputerName(std::string& name) { name = identity().computerName(); }

void subLoadSettings() {
  gstrWindowsUser = identity().userName();
  fctGetComputerName(gstrComputerName);

  gstrProgramPath = fctGetSetting("Path", "Program");
  gstrDatabasePath = fctGetSetting("Path", "Database");
  gstrDatabaseName = fctGetSetting("Path", "DatabaseName");

  gstrPOPServer = fctGetSetting("Email", "POP");
  gstrSmtpServer = fctGetSetting("Email", "Smtp");
  gstrMailUser = fctGetSetting("Email", "UserName");
  // The password is the one setting stored encoded; it must be saved through fctEncodePassword to
  // be read back here.
  gstrMailPassword = fctDecodePassword(fctGetSetting("Email", "Password"));
  gstrSenderEmail = fctGetSetting("Email", "SenderEmail");

  // Margins must convert as a whole, so "2abc" gives 0 here, while the style settings below would
  // take the 2.
  gintMarginTop = strictInteger(fctGetSetting("Print\\Margin", "Top"));
  gintMarginBottom = strictInteger(fctGetSetting("Print\\Margin", "Bottom"));
  gintMarginLeft = strictInteger(fctGetSetting("Print\\Margin", "Left"));
  gintMarginRight = strictInteger(fctGetSetting("Print\\Margin", "Right"));
  gstrPrintFont = fctGetSetting("Print\\font", "Font");

  gintStyleRecipeList = leadingInteger(fctGetSetting("Print\\Style", "RecipeList"));
  gintStyleRecipe = leadingInteger(fctGetSetting("Print\\Style", "Recipe"));
  // A missing value reads as "", which is not "N", so this and the other yes/no settings default
  // to yes.
  gblnNutritionFacts = yesNo(fctGetSetting("Print\\Style", "NutritionFacts"));

  gintQuantityDisplay = leadingInteger(fctGetSetting("User", "QuantityDisplay"));
  gstrUserName = fctGetSetting("User", "Name");
  gstrUserAddress = fctGetSetting("User", "Address");
  gstrUserCity = fctGetSetting("User", "City");
  gstrUserCountry = fctGetSetting("User", "Country");
  // A name saved longer than a chef's name holds finds the chef its cut form made.
  gstrDefaultChef = vb::Left(fctGetSetting("User", "Chef"), SourceTable.nameSize);
  // A missing or unreadable code gives 0. fctLanguageHereOrDefault checks that the language exists
  // before using it.
  glngDefaultLanguage = strictLong(fctGetSetting("User", "Language"));
  gblnLanguageAsk = yesNo(fctGetSetting("User", "LanguageAsk"));
  gblnSound = yesNo(fctGetSetting("User", "Sound"));
}
