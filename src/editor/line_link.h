#pragma once
// The USDA link an ingredient line stores, and what a re-link does to the
// line's quantity.

#include <optional>

#include "platform/vb/variant.h"

namespace editor {

// The line's food (CodeN), measure (MsreNo) and number of measures (QtyW) as
// stored; all Null when the line cannot be read.
struct StoredLink {
  vb::Variant food, measure, measures;
};
StoredLink fctStoredLink(long recipe, long position);

// The factor new / old by which the line's quantity follows a re-link. Only
// a line that keeps its food and its measure, and was linked with a number
// of them above 0, counts the same thing before and after: another food or
// measure leaves the amount as the user gave it (nullopt), as does an
// unchanged number.
std::optional<double> fctQuantityFactor(const StoredLink& before, const StoredLink& after);

}  // namespace editor
