/*
 * Passes field access on to the FieldSource that a handle shares with its FieldList and with other
 * handles. A Field is only that source plus an ordinal, so values and properties are asked for
 * afresh at each call and nothing is cached here. FieldList turns an ordinal or a name into such a
 * handle after checking that the item exists. The shared pointer keeps the source alive as long as
 * a handle to it remains.
 */
#include "platform/jet/field.h"

#include "platform/jet/detail/field_source.h"
#include "platform/jet/error.h"

namespace jet {

namespace {
// Turns a handle without a source into an ObjectClosed error instead of a null dereference.
detail::FieldSource& src(const std::shared_ptr<detail::FieldSource>& s) {
  if (!s) raise(err::ObjectClosed);
  return *s;
}
}  // namespace

std::string Field::Name() const { return src(source_).name(index_); }
void Field::setName(const std::string& name) { src(source_).setName(index_, name); }
int Field::Type() const { return src(source_).type(index_); }
long Field::Size() const { return src(source_).size(index_); }
// Needs no source, so a Nothing field answers 0 here while Name() raises ObjectClosed.
int Field::OrdinalPosition() const { return index_; }
vb::Variant Field::Value() const { return src(source_).value(index_); }
void Field::setValue(const vb::Variant& value) { src(source_).setValue(index_, value); }
bool Field::AllowZeroLength() const { return src(source_).allowZeroLength(index_); }
void Field::setAllowZeroLength(bool allow) { src(source_).setAllowZeroLength(index_, allow); }
std::string Field::SourceTable() const { return src(source_).sourceTable(index_); }
std::string Field::SourceField() const { return src(source_).sourceField(index_); }
bool Field::DataUpdatable() const { return src(source_).updatable(index_); }

int FieldList::Count() const { return src(source_).count(); }

Field FieldList::operator[](int index) const {
  if (index < 0 || index >= src(source_).count()) raise(err::ItemNotFound, std::to_string(index));
  return Field(source_, index);
}

Field FieldList::operator[](std::string_view name) const {
  // A negative index is the source's sign for an unknown name; contains() relies on the same sign.
  int i = src(source_).indexOf(name);
  if (i < 0) raise(err::ItemNotFound, name);
  return Field(source_, i);
}

bool FieldList::contains(std::string_view name) const { return src(source_).indexOf(name) >= 0; }

void FieldList::Append(const Field& field) { src(source_).append(field); }

}  // namespace jet
