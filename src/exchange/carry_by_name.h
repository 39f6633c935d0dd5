#pragma once
// A reference to a category, portion unit, language or unit crosses from one
// database to another by its name: the name is looked up in the target table
// (any language, the engine's case-blind equality) and a missing row is added
// there with the largest code plus one (1 for an empty table).

#include "platform/jet/database.h"
#include "platform/vb/variant.h"

enum class CarriedTable { Category, PortionUnit, Language, Unit };

// What an added portion unit or unit keeps of the source row: the export
// keeps their language, the merge leaves it unset.
enum class CarryLanguage { Keep, Drop };

// The code in `to` of the row named like the row `code` of `from`. A source
// row that is missing raises; a Null name is looked up as the empty text.
long fctCarryByName(const jet::Database& from, const jet::Database& to, CarriedTable table,
                    const vb::Variant& code, CarryLanguage language);
