#pragma once
// Recordset: a cursor over the rows of a table or query.
//
// Table and dynaset recordsets keep the keys of their rows (fetched rows are
// re-read when the file changed, so edits through other cursors show and rows
// deleted meanwhile are skipped); snapshots hold a copy of their rows and
// refuse Edit/AddNew/Delete (3027). Clones share the rows and bookmarks of
// their original and move independently. Copies of a Recordset object are
// the same cursor; Close is harmless when repeated.

#include <memory>
#include <string>
#include <string_view>

#include "platform/jet/field.h"
#include "platform/vb/variant.h"

namespace jet {

namespace detail {
class Cursor;
}

// A row's position in a recordset and its clones (stays valid while rows
// are added or deleted).
using Bookmark = long;

class Recordset {
 public:
  Recordset() = default;  // Nothing
  bool isNothing() const { return !cursor_; }
  bool isOpen() const;

  int Type() const;  // RecordsetTypeEnum
  bool Updatable() const;
  std::string Name() const;  // the source: table name or SQL text

  // EOF/BOF (the names EOF is a C macro).
  bool Eof() const;
  bool Bof() const;
  // Exact number of rows (deleted ones excluded).
  long RecordCount() const;
  // 0-based index of the current row; -1 without one. Setting it moves there
  // (out of range raises 3001).
  long AbsolutePosition() const;
  void setAbsolutePosition(long position);
  jet::Bookmark Bookmark() const;  // 3021 without a current row
  void setBookmark(jet::Bookmark b);
  // The row last added or changed through this recordset (3021 when none).
  jet::Bookmark LastModified() const;

  // A new cursor over the same rows, with no current row until positioned.
  Recordset Clone() const;

  // MoveFirst/MoveLast on an empty recordset raise 3021. MoveNext at EOF and
  // MovePrevious at BOF raise 3021; past the last row they set EOF quietly.
  void MoveFirst();
  void MoveLast();
  void MoveNext();
  void MovePrevious();
  void Move(long rows);

  // Jet criteria over the recordset's fields ("Code = 12",
  // "Recipe.Name Like \"PAS*\"", "Ucase(Unwanted) = 'X'"). On a match the
  // row becomes current; NoMatch tells the outcome.
  void FindFirst(std::string_view criteria);
  void FindNext(std::string_view criteria);
  bool NoMatch() const;

  FieldList Fields() const;
  Field Fields(std::string_view name) const { return Fields()[name]; }
  Field Fields(const char* name) const { return Fields()[std::string_view(name)]; }
  Field Fields(const std::string& name) const { return Fields()[std::string_view(name)]; }
  Field Fields(int index) const;

  void AddNew();
  void Edit();
  // Writes the buffer (3020 when neither AddNew nor Edit is pending). After
  // an AddNew the current row stays where it was; LastModified is the new row.
  void Update();
  void CancelUpdate();
  // Deletes the current row; no row is current until the next move.
  void Delete();
  int EditMode() const;  // EditModeEnum

  void Close();

  // Internal.
  explicit Recordset(std::shared_ptr<detail::Cursor> cursor) : cursor_(std::move(cursor)) {}
  detail::Cursor& cursor() const;

 private:
  std::shared_ptr<detail::Cursor> cursor_;
};

}  // namespace jet
