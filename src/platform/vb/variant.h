#pragma once
// vb::Variant: the value type of the business code and of database fields.
// Its conversions follow VB's rules (see convert.h); this header only holds
// the representation and the raw accessors.

#include <cstdint>
#include <string>
#include <variant>

namespace vb {

// VarType codes as VB reports them.
enum class VarType : int {
  Empty = 0,
  Null = 1,
  Integer = 2,  // 16-bit
  Long = 3,     // 32-bit
  Double = 5,
  Date = 7,     // days since 1899-12-30, fraction = time of day
  String = 8,
  Boolean = 11,
  Byte = 17,
};

struct NullTag {
  bool operator==(const NullTag&) const = default;
};
struct EmptyTag {
  bool operator==(const EmptyTag&) const = default;
};
struct DateValue {
  double serial = 0;  // OLE automation date
  bool operator==(const DateValue&) const = default;
};

class Variant {
 public:
  Variant() = default;  // Empty
  Variant(bool b) : v_(b) {}
  Variant(int n) : v_(static_cast<int32_t>(n)) {}  // Long
  Variant(long n) : v_(static_cast<int32_t>(n)) {}  // Long (callers keep to 32 bits)
  Variant(double d) : v_(d) {}
  Variant(const char* s) : v_(std::string(s)) {}
  Variant(std::string s) : v_(std::move(s)) {}
  Variant(std::string_view s) : v_(std::string(s)) {}

  static Variant null() { return Variant(NullTag{}); }
  static Variant empty() { return Variant(); }
  static Variant integer(int16_t n) { return Variant(n); }
  static Variant longValue(int32_t n) { return Variant(static_cast<int>(n)); }
  static Variant byte(uint8_t n) { return Variant(n); }
  static Variant date(double serial) { return Variant(DateValue{serial}); }

  VarType type() const;
  bool isEmpty() const { return std::holds_alternative<EmptyTag>(v_); }
  bool isNull() const { return std::holds_alternative<NullTag>(v_); }
  bool isString() const { return std::holds_alternative<std::string>(v_); }
  bool isBoolean() const { return std::holds_alternative<bool>(v_); }
  bool isDate() const { return std::holds_alternative<DateValue>(v_); }
  // Integer, Long, Byte, Double (not Boolean, not Date, not text).
  bool isNumber() const;

  // Raw access; the caller has checked type(). Use convert.h for VB conversions.
  bool rawBool() const { return std::get<bool>(v_); }
  int16_t rawInteger() const { return std::get<int16_t>(v_); }
  int32_t rawLong() const { return std::get<int32_t>(v_); }
  uint8_t rawByte() const { return std::get<uint8_t>(v_); }
  double rawDouble() const { return std::get<double>(v_); }
  double rawDate() const { return std::get<DateValue>(v_).serial; }
  const std::string& rawString() const { return std::get<std::string>(v_); }

  // Numeric value of a number, Boolean (-1/0) or Date serial; 0 otherwise.
  double numericValue() const;

  // Same type and same value (not VB's "=" operator, which converts).
  bool operator==(const Variant& o) const = default;

 private:
  explicit Variant(NullTag t) : v_(t) {}
  explicit Variant(int16_t n) : v_(n) {}
  explicit Variant(uint8_t n) : v_(n) {}
  explicit Variant(DateValue d) : v_(d) {}

  std::variant<EmptyTag, NullTag, bool, int16_t, int32_t, uint8_t, double, DateValue, std::string> v_;
};

}  // namespace vb
