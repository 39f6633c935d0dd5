#include "platform/jet/detail/value_functions.h"

#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "platform/jet/detail/values.h"

namespace jet::detail {

namespace {

// Errors carry the engine number for raiseSqlite.
void mismatch(sqlite3_context* ctx) { sqlite3_result_error(ctx, "jet3464", -1); }

bool isNull(sqlite3_value* v) { return sqlite3_value_type(v) == SQLITE_NULL; }

std::string_view textOf(sqlite3_value* v) {
  auto p = reinterpret_cast<const char*>(sqlite3_value_text(v));
  return p ? std::string_view(p, static_cast<size_t>(sqlite3_value_bytes(v))) : std::string_view();
}

// The number in a value, text that reads as one included; false otherwise.
bool numberOf(sqlite3_value* v, double& out) {
  int type = sqlite3_value_numeric_type(v);
  if (type != SQLITE_INTEGER && type != SQLITE_FLOAT) return false;
  out = sqlite3_value_double(v);
  return true;
}

// Text + text joins; anything else adds numbers.
void add(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (isNull(argv[0]) || isNull(argv[1])) return sqlite3_result_null(ctx);
  if (sqlite3_value_type(argv[0]) == SQLITE_TEXT && sqlite3_value_type(argv[1]) == SQLITE_TEXT) {
    std::string joined(textOf(argv[0]));
    joined += textOf(argv[1]);
    return sqlite3_result_text(ctx, joined.data(), static_cast<int>(joined.size()), SQLITE_TRANSIENT);
  }
  if (sqlite3_value_numeric_type(argv[0]) == SQLITE_INTEGER && sqlite3_value_numeric_type(argv[1]) == SQLITE_INTEGER) {
    sqlite3_int64 sum;
    if (!__builtin_add_overflow(sqlite3_value_int64(argv[0]), sqlite3_value_int64(argv[1]), &sum))
      return sqlite3_result_int64(ctx, sum);
  }
  double a, b;
  if (!numberOf(argv[0], a) || !numberOf(argv[1], b)) return mismatch(ctx);
  sqlite3_result_double(ctx, a + b);
}

// Both operands rounded to whole numbers (half to even), the quotient
// truncated; Null on division by zero, as for /.
void integerDivide(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (isNull(argv[0]) || isNull(argv[1])) return sqlite3_result_null(ctx);
  double a, b;
  if (!numberOf(argv[0], a) || !numberOf(argv[1], b)) return mismatch(ctx);
  a = std::nearbyint(a);
  b = std::nearbyint(b);
  constexpr double limit = 9.2e18;
  if (std::fabs(a) > limit || std::fabs(b) > limit) return sqlite3_result_error(ctx, "jet3349", -1);
  auto x = static_cast<sqlite3_int64>(a), y = static_cast<sqlite3_int64>(b);
  if (y == 0) return sqlite3_result_null(ctx);
  sqlite3_result_int64(ctx, x / y);
}

// A date as stored (text "yyyy-mm-dd[ hh:nn:ss]") or a date serial passes;
// other text is refused.
void dateValue(sqlite3_context* ctx, int, sqlite3_value** argv) {
  switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL:
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: return sqlite3_result_value(ctx, argv[0]);
    case SQLITE_TEXT: {
      double serial;
      if (serialFromIso(textOf(argv[0]), serial)) return sqlite3_result_value(ctx, argv[0]);
      return mismatch(ctx);
    }
    default: return mismatch(ctx);
  }
}

}  // namespace

void registerValueFunctions(sqlite3* db) {
  int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
  sqlite3_create_function_v2(db, "jet_add", 2, flags, nullptr, add, nullptr, nullptr, nullptr);
  sqlite3_create_function_v2(db, "jet_idiv", 2, flags, nullptr, integerDivide, nullptr, nullptr, nullptr);
  sqlite3_create_function_v2(db, "jet_date", 1, flags, nullptr, dateValue, nullptr, nullptr, nullptr);
}

}  // namespace jet::detail
