#pragma once
// VB's Like operator:  text Like pattern.
//   *        any run of characters (also none)
//   ?        one character
//   #        one digit 0-9
//   [list]   one character of the list; ranges a-z; "[!list]" one character not
//            in it; "[]" matches nothing... a "-" first or last is literal; "[*]",
//            "[?]", "[#]", "[[]" match those characters literally.
// Characters are Unicode code points of the UTF-8 texts. Binary compare is
// case-sensitive; Text compare (Option Compare Text) ignores case, also in lists
// and ranges. A malformed pattern (an unclosed "[", a descending range) raises 93
// (Invalid pattern string).

#include <string_view>

#include "platform/vb/strings.h"

namespace vb {

namespace err {
inline constexpr long InvalidPatternString = 93;
}  // namespace err

bool Like(std::string_view text, std::string_view pattern, CompareMethod compare = CompareMethod::Binary);

}  // namespace vb
