/*
 * Finds the row in a clone of the recordset, whose current record is separate from the grid's,
 * then steps the grid to the same position.
 */
#include "browser/grid_moves.h"

#include "platform/jet/dao.h"
#include "platform/vb/onerror.h"

bool fctMoveGridTo(vb::DataGrid& grid, vb::Data& data, const std::string& criteria) {
  bool found = false;
  vb::resumeNext([&] {
    jet::Recordset clone = data.Recordset().Clone();
    clone.FindFirst(criteria);
    if (!clone.NoMatch()) {
      const long position = clone.AbsolutePosition();
      grid.MoveFirst();
      // AbsolutePosition counts from 0, so the first row needs no step.
      if (position > 0) grid.MoveRecords(position);
      found = true;
    }
    clone.Close();
  });
  return found;
}
