#pragma once
// Tokens of Jet SQL: names (bare or [bracketed]), strings ("..." with "" and
// '...' with ''), numbers and punctuation.

#include <string>
#include <string_view>
#include <vector>

namespace jet::detail {

struct Token {
  enum Kind { Word, Name, String, Number, Symbol, End };
  Kind kind = End;
  std::string text;  // Word/Name/Symbol/Number as written; String: the value
  size_t pos = 0;
};

// Raises jet::Error (3075) on an unterminated string or bracket and on
// characters the dialect does not use.
std::vector<Token> tokenize(std::string_view sql, long errorNumber = 3075);

}  // namespace jet::detail
