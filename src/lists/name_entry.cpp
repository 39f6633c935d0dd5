/*
 * Hands a name to the modal fmEdit dialog and back through the global gstrEditText, and holds the
 * rules for such names. The mode table gives each mode its caption and help context.
 */
#include "lists/name_entry.h"

#include <array>

#include "data/code_table_schema.h"
#include "lists/fmEdit.h"
#include "platform/vb/strings.h"

namespace {

constexpr std::array<NameEntryMode, 14> Modes = {{
    {11, 2050, "", 108},
    {12, 2051, "", 109},
    {13, 2052, "", 111},
    {21, 2053, "", 120},
    {22, 2054, "", 105},
    {23, 2055, "", 106},
    {31, 2056, "", 123},
    {32, 2057, "", 102},
    {33, 2058, "", 103},
    {41, 2059, "", 91},
    {42, 2060, "", 99},
    {45, 2062, "", 98},
    {51, 0, "Add a new category", 108},
    {52, 0, "Rename a category", 109},
}};

}  // namespace

// The pointer leads into the constant table, so it stays valid and the caller must not free it.
const NameEntryMode* fctFindNameEntryMode(int mode) {
  for (const NameEntryMode& m : Modes)
    if (m.mode == mode) return &m;
  return nullptr;
}

long fctNameLimit(int kind) {
  switch (kind) {
    case ChefName: return SourceTable.nameSize;
    case PortionUnitName: return PortionUnitTable.nameSize;
    case UnitName: return UnitTable.nameSize;
    case ShopListName: return ShopTable.nameSize;
    case CategoryName: return CategoryTable.nameSize;
    default: return 0;
  }
}

bool fctIsForbiddenNameKey(int KeyAscii) {
  switch (KeyAscii) {
    case '*': case '#': case '@': case '&': case '?': case '"': case 182:  // 182: the paragraph mark
      return true;
    default:
      return false;
  }
}

std::string fctCleanName(const std::string& text, int kind) {
  std::string name = vb::Trim(text);
  // Each pass about halves a run of blanks: eight become four, two, then one. Nine still leave
  // two.
  for (int pass = 0; pass < 3; ++pass) name = vb::Replace(name, "  ", " ");
  const long limit = fctNameLimit(kind);
  // The cut comes last, so blanks already removed do not use up the limit.
  if (limit > 0 && vb::Len(name) > limit) name = vb::Left(name, limit);
  return name;
}

std::string fctAskName(int mode, const std::string& current) {
  // The mode goes in front of the name, so mode 42 with "Party" is sent as "42Party". The dialog
  // leaves its answer in the same variable.
  gstrEditText = std::to_string(mode) + current;
  vb::form<fmEdit>().Show(vb::vbModal);
  return gstrEditText;
}
