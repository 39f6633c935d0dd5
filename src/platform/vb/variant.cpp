/*
 * Maps the alternative held in v_ to its VB type code and bases the number test and the numeric
 * reading on that code, so each raw accessor is called only for the alternative it matches.
 */
#include "platform/vb/variant.h"

namespace vb {

VarType Variant::type() const {
  // std::visit needs an overload for every alternative of v_; the exact parameter types keep bool
  // and the integer widths apart.
  struct Visitor {
    VarType operator()(EmptyTag) const { return VarType::Empty; }
    VarType operator()(NullTag) const { return VarType::Null; }
    VarType operator()(bool) const { return VarType::Boolean; }
    VarType operator()(int16_t) const { return VarType::Integer; }
    VarType operator()(int32_t) const { return VarType::Long; }
    VarType operator()(uint8_t) const { return VarType::Byte; }
    VarType operator()(double) const { return VarType::Double; }
    VarType operator()(DateValue) const { return VarType::Date; }
    VarType operator()(const std::string&) const { return VarType::String; }
  };
  return std::visit(Visitor{}, v_);
}

bool Variant::isNumber() const {
  switch (type()) {
    case VarType::Integer:
    case VarType::Long:
    case VarType::Byte:
    case VarType::Double:
      return true;
    default:
      return false;
  }
}

double Variant::numericValue() const {
  switch (type()) {
    // True is -1 in VB, not 1 as in C++.
    case VarType::Boolean: return rawBool() ? -1.0 : 0.0;
    case VarType::Integer: return rawInteger();
    case VarType::Long: return rawLong();
    case VarType::Byte: return rawByte();
    case VarType::Double: return rawDouble();
    case VarType::Date: return rawDate();
    // Text is not parsed: "12" gives 0, just as Empty and Null do.
    default: return 0.0;
  }
}

}  // namespace vb
