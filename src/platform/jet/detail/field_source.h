#pragma once
// What a Field handle reads and writes: the columns of a recordset or of a
// table definition.

#include <string>
#include <string_view>

#include "platform/jet/error.h"
#include "platform/vb/variant.h"

namespace jet {
class Field;
}

namespace jet::detail {

class FieldSource {
 public:
  virtual ~FieldSource() = default;
  virtual int count() = 0;
  virtual int indexOf(std::string_view name) = 0;  // -1 when absent
  virtual std::string name(int i) = 0;
  virtual void setName(int, const std::string&) { raise(err::InvalidOperation); }
  virtual int type(int i) = 0;
  virtual long size(int i) = 0;
  virtual vb::Variant value(int) { raise(err::InvalidOperation); }
  virtual void setValue(int, const vb::Variant&) { raise(err::InvalidOperation); }
  virtual bool allowZeroLength(int) { return false; }
  virtual void setAllowZeroLength(int, bool) { raise(err::InvalidOperation); }
  virtual std::string sourceTable(int) { return {}; }
  virtual std::string sourceField(int) { return {}; }
  virtual bool updatable(int) { return false; }
  virtual void append(const Field&) { raise(err::InvalidOperation); }
};

}  // namespace jet::detail
