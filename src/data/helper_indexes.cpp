/*
 * Asks for each index of a fixed list and catches failures one by one, so a refused index does not
 * stop the ones after it.
 */
#include "data/helper_indexes.h"

#include <string>
#include <vector>

#include "platform/jet/error.h"

void subEnsureHelperIndexes(const jet::Database& db) {
  struct Wanted {
    const char* table;
    std::vector<std::string> columns;
  };
  // Position needs its own index, since the highest position of the whole table cannot be sought
  // through an index led by CodeRecipe.
  static const Wanted wanted[] = {
      {"Recipe", {"Code"}},
      {"Details", {"CodeRecipe", "Position"}},
      {"Details", {"Position"}},
  };
  for (const auto& w : wanted) {
    try {
      db.EnsureHelperIndex(w.table, w.columns);
    } catch (const jet::Error&) {
      // Read-only or busy: the queries are only slower.
    }
  }
}
