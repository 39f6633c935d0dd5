/*
 * Takes a snapshot of the USDA link stored on a recipe line and turns two such snapshots into a
 * scale factor for the quantity. fctStoredLink does the database read; fctQuantityFactor works
 * only on the two values it is given.
 */
#include "editor/line_link.h"

#include <string>

#include "data/globals.h"
#include "platform/jet/dao.h"
#include "platform/vb/convert.h"
#include "platform/vb/onerror.h"

namespace editor {

namespace {

// Null matches only Null. Other values are compared as numbers, so the same code held in two
// variant types still matches.
bool same(const vb::Variant& a, const vb::Variant& b) {
  if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
  return vb::CDbl(a) == vb::CDbl(b);
}

}  // namespace

StoredLink fctStoredLink(long recipe, long position) {
  StoredLink link{vb::Variant::null(), vb::Variant::null(), vb::Variant::null()};
  // An error while reading leaves link with its three Nulls, which fctQuantityFactor answers with
  // nullopt.
  vb::resumeNext([&] {
    jet::Recordset rs = gdbRecipes.OpenRecordset("SELECT CodeN, MsreNo, QtyW FROM Details WHERE CodeRecipe = " +
                                                     std::to_string(recipe) + " AND Position = " +
                                                     std::to_string(position),
                                                 jet::dbOpenSnapshot);
    if (!rs.Eof()) link = {rs.Fields("CodeN").Value(), rs.Fields("MsreNo").Value(), rs.Fields("QtyW").Value()};
    rs.Close();
  });
  return link;
}

std::optional<double> fctQuantityFactor(const StoredLink& before, const StoredLink& after) {
  if (before.food.isNull() || !same(before.food, after.food) || !same(before.measure, after.measure)) return std::nullopt;
  if (before.measures.isNull() || after.measures.isNull()) return std::nullopt;
  const double old = vb::CDbl(before.measures), now = vb::CDbl(after.measures);
  // From 2 measures to 3 the factor is 1.5. An old number of 0 must stop here, before the
  // division.
  if (old <= 0 || now == old) return std::nullopt;
  return now / old;
}

}  // namespace editor
