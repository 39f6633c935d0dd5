/*
 * Puts the recordset interface over a shared Cursor, which does the moving, searching and editing.
 * Calls go through cursor(), which raises on a Nothing recordset; isOpen() and Close() test the
 * pointer themselves and so work on one. The same Cursor also serves as the source of the fields
 * handed out, so a Field follows the cursor as it moves.
 */
#include "platform/jet/recordset.h"

#include "platform/jet/detail/cursor.h"
#include "platform/jet/error.h"

namespace jet {

detail::Cursor& Recordset::cursor() const {
  if (!cursor_) raise(err::ObjectClosed);
  return *cursor_;
}

bool Recordset::isOpen() const { return cursor_ && !cursor_->closed(); }
int Recordset::Type() const { return cursor().rows().type; }
bool Recordset::Updatable() const { return !cursor().rows().readOnly; }
std::string Recordset::Name() const { return cursor().rows().source; }
bool Recordset::Eof() const { return cursor().eof(); }
bool Recordset::Bof() const { return cursor().bof(); }
long Recordset::RecordCount() const { return cursor().recordCount(); }
long Recordset::AbsolutePosition() const { return cursor().absolutePosition(); }
void Recordset::setAbsolutePosition(long position) { cursor().setAbsolutePosition(position); }

jet::Bookmark Recordset::Bookmark() const {
  // Must come before slot is read, so that a bookmark is only given for a real current row.
  cursor().requireCurrent();
  return cursor().slot;
}

void Recordset::setBookmark(jet::Bookmark b) { cursor().setBookmark(b); }

jet::Bookmark Recordset::LastModified() const {
  // A negative value means that no row has been added or changed through this cursor yet.
  if (cursor().lastModified < 0) raise(err::NoCurrentRecord);
  return cursor().lastModified;
}

Recordset Recordset::Clone() const {
  // Only the rows are shared; the new Cursor has its own position, edit state and lastModified.
  auto clone = std::make_shared<detail::Cursor>(cursor().sharedRows());
  return Recordset(clone);
}

void Recordset::MoveFirst() { cursor().moveFirst(); }
void Recordset::MoveLast() { cursor().moveLast(); }
void Recordset::MoveNext() { cursor().moveNext(); }
void Recordset::MovePrevious() { cursor().movePrevious(); }
void Recordset::Move(long rows) { cursor().move(rows); }
void Recordset::FindFirst(std::string_view criteria) { cursor().find(criteria, true); }
void Recordset::FindNext(std::string_view criteria) { cursor().find(criteria, false); }
bool Recordset::NoMatch() const { return cursor().noMatch; }

FieldList Recordset::Fields() const {
  // The result is dropped: the call makes a Nothing recordset raise here instead of returning a
  // list without a source.
  cursor().rows();
  return FieldList(cursor_);
}

Field Recordset::Fields(int index) const {
  if (index < 0 || index >= cursor().count()) raise(err::ItemNotFound, std::to_string(index));
  return Field(cursor_, index);
}

void Recordset::AddNew() { cursor().addNew(); }
void Recordset::Edit() { cursor().edit(); }
void Recordset::Update() { cursor().update(); }
void Recordset::CancelUpdate() { cursor().cancelUpdate(); }
void Recordset::Delete() { cursor().remove(); }
int Recordset::EditMode() const { return cursor().editMode; }

void Recordset::Close() {
  // The pointer is kept, so copies see the cursor closed too and isNothing() stays false.
  if (cursor_) cursor_->close();
}

}  // namespace jet
