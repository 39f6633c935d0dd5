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
  // Characters the name field holds: a box that feeds it takes no more.
  long nameSize;
};

inline constexpr CodeTable RecipeTable{"Recipe", "Code", "Name", false, 150};
inline constexpr CodeTable CategoryTable{"Category", "Code", "Name", true, 100};
inline constexpr CodeTable UnitTable{"Unit", "Code", "Name", true, 6};
inline constexpr CodeTable PortionUnitTable{"PortionUnit", "Code", "PortionUnit", true, 10};
inline constexpr CodeTable SourceTable{"Source", "SourceNum", "Source", false, 50};
inline constexpr CodeTable LanguageTable{"Language", "Code", "Language", false, 20};
inline constexpr CodeTable ShopTable{"Shop", "Code", "Name", false, 40};

// The highest code of the table; nullopt for an empty table. Errors raise.
std::optional<long> highestCode(const CodeTable& t);
// The highest code + 1, or 1 for an empty table; overflow raises 6.
long nextCode(const CodeTable& t);
// The code of the first row named `name` (exactly as given) in `language`
// (ignored for tables without one); -1 when none. Errors raise.
long findCodeByName(const CodeTable& t, const std::string& name, long language);
// True when `sql` returns a row. Errors raise: a caller that must answer
// anyway says which way a failure counts.
bool anyRow(const std::string& sql);
