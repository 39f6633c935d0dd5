#pragma once
// Field: a column of a recordset (value of the current row or of the edit
// buffer) or of a table definition (name, type, size, properties).
// Fields are cheap handles; copies refer to the same column.

#include <memory>
#include <string>
#include <string_view>

#include "platform/vb/variant.h"

namespace jet {

namespace detail {
class FieldSource;
}

class Field {
 public:
  Field() = default;  // Nothing

  std::string Name() const;
  // On a table definition's field: renames the column (in the file once the
  // table is appended).
  void setName(const std::string& name);
  int Type() const;   // DataTypeEnum
  long Size() const;  // characters for Text, bytes for numbers
  int OrdinalPosition() const;

  // Value of the current row, or of the edit buffer during AddNew/Edit.
  // No current record raises 3021.
  vb::Variant Value() const;
  // Writes into the edit buffer (AddNew/Edit pending, else 3020). Checks the
  // column's type and size (3163, 3349, 3421) and leaves the buffer unchanged
  // when it refuses. Booleans store -1/0; "" in a number field becomes Null.
  void setValue(const vb::Variant& value);

  // Stored property of Text and Memo fields; not enforced.
  bool AllowZeroLength() const;
  void setAllowZeroLength(bool allow);

  // Base table and column of a recordset field ("" for a computed column).
  std::string SourceTable() const;
  std::string SourceField() const;
  // False for computed columns and fields of read-only recordsets.
  bool DataUpdatable() const;

  bool isNothing() const { return !source_; }

  // Internal.
  Field(std::shared_ptr<detail::FieldSource> source, int index) : source_(std::move(source)), index_(index) {}

 private:
  std::shared_ptr<detail::FieldSource> source_;
  int index_ = 0;
};

// The Fields collection of a recordset or table definition.
class FieldList {
 public:
  FieldList() = default;
  explicit FieldList(std::shared_ptr<detail::FieldSource> source) : source_(std::move(source)) {}

  int Count() const;
  // By ordinal (0-based) or by name (case-insensitive; a recordset also takes
  // "Table.Column"). A missing item raises 3265.
  Field operator[](int index) const;
  Field operator[](std::string_view name) const;
  Field operator[](const char* name) const { return (*this)[std::string_view(name)]; }
  Field operator[](const std::string& name) const { return (*this)[std::string_view(name)]; }
  // True when a field of that name exists.
  bool contains(std::string_view name) const;
  // Table definitions only, before or after the table is appended.
  void Append(const Field& field);

 private:
  std::shared_ptr<detail::FieldSource> source_;
};

}  // namespace jet
