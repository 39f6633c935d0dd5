/*
 * Gives the database code one exception type, a set of named error numbers and a short way to
 * throw them. A caller passes raise one of the numbers with a name or path, and raise throws an
 * Error carrying that number and the text errorText makes for it.
 */
#pragma once
// Database engine errors: vb::Error with the engine's numbers and texts.

#include <string>
#include <string_view>

#include "platform/vb/error.h"

namespace jet {

// Adds no data and takes over the base constructors. Its use is in catching: a handler for
// jet::Error, like the one in TransactionLevel::rollback, lets other vb::Error exceptions pass,
// while a handler for vb::Error gets both.
class Error : public vb::Error {
 public:
  using vb::Error::Error;
};

// Engine error numbers.
namespace err {
inline constexpr long UpdateWithoutEdit = 3020;
inline constexpr long NoCurrentRecord = 3021;
inline constexpr long DuplicateKey = 3022;
inline constexpr long FileNotFound = 3024;
inline constexpr long NotUpdatable = 3027;
inline constexpr long NoTransaction = 3034;
inline constexpr long InvalidPath = 3044;
inline constexpr long CannotOpenFile = 3051;
inline constexpr long NullInPrimaryKey = 3058;
inline constexpr long UnknownName = 3061;
inline constexpr long SyntaxInExpression = 3075;
inline constexpr long SyntaxInCriteria = 3077;
inline constexpr long TableNotFound = 3078;
inline constexpr long ObjectNotFound = 3011;
inline constexpr long ObjectExists = 3012;
inline constexpr long InvalidStatement = 3129;
inline constexpr long SyntaxInFrom = 3131;
inline constexpr long SyntaxInStatement = 3134;
inline constexpr long SyntaxInUpdate = 3144;
// declarationOf writes 3163, 3349 and 3421 as digits into constraint names (jet3163), which stay
// in the database files, so these three constants cannot be renumbered on their own.
inline constexpr long FieldTooSmall = 3163;
inline constexpr long FieldNotUpdatable = 3164;
inline constexpr long RecordDeleted = 3167;
inline constexpr long DatabaseExists = 3204;
inline constexpr long ItemNotFound = 3265;
inline constexpr long InvalidPattern = 3300;
inline constexpr long NotADatabase = 3343;
inline constexpr long NumericOverflow = 3349;
inline constexpr long ObjectClosed = 3420;
inline constexpr long TypeConversion = 3421;
inline constexpr long FileInUse = 3356;
inline constexpr long Unsupported = 3251;
inline constexpr long Corrupt = 3049;
inline constexpr long Locked = 3218;
inline constexpr long DiskFull = 3026;
inline constexpr long DiskError = 3043;
inline constexpr long TransactionLost = 3246;
inline constexpr long ChangeLeftUnfinished = 3734;
inline constexpr long AmbiguousField = 3079;
inline constexpr long IndexNotFound = 3015;
inline constexpr long IndexExists = 3375;
inline constexpr long TableExists = 3010;
inline constexpr long FieldExists = 3191;
inline constexpr long SelectNotAction = 3065;
inline constexpr long InvalidArgument = 3001;
inline constexpr long InvalidOperation = 3219;
inline constexpr long InvalidBookmark = 3159;
inline constexpr long UnknownField = 3070;
inline constexpr long PrimaryExists = 3283;
inline constexpr long FieldInIndex = 3280;
inline constexpr long QueryTooComplex = 3360;
inline constexpr long TypeMismatch = 3464;
inline constexpr long Engine = 3000;  // any other engine failure
}  // namespace err

// The engine's text for a number; `detail` (a name, a file) is woven in.
std::string errorText(long number, std::string_view detail = {});
// Because it is marked as not returning, a function such as declarationOf can end a switch with it
// and needs no return value there.
[[noreturn]] void raise(long number, std::string_view detail = {});

}  // namespace jet
