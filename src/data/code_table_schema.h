#pragma once
// Where each code table keeps its code and name, and the raising look-ups
// shared by the look-up and find-or-add routines.

#include <optional>
#include <string>

struct CodeTable {
  const char* table;
  const char* codeField;
  const char* nameField;
  bool hasLanguage;
};

inline constexpr CodeTable RecipeTable{"Recipe", "Code", "Name", false};
inline constexpr CodeTable CategoryTable{"Category", "Code", "Name", true};
inline constexpr CodeTable UnitTable{"Unit", "Code", "Name", true};
inline constexpr CodeTable PortionUnitTable{"PortionUnit", "Code", "PortionUnit", true};
inline constexpr CodeTable SourceTable{"Source", "SourceNum", "Source", false};
inline constexpr CodeTable LanguageTable{"Language", "Code", "Language", false};
inline constexpr CodeTable ShopTable{"Shop", "Code", "Name", false};

// The highest code of the table; nullopt for an empty table. Errors raise.
std::optional<long> highestCode(const CodeTable& t);
// The highest code + 1, or 1 for an empty table; overflow raises 6.
long nextCode(const CodeTable& t);
// The code of the first row named `name` (exactly as given) in `language`
// (ignored for tables without one); -1 when none. Errors raise.
long findCodeByName(const CodeTable& t, const std::string& name, long language);
