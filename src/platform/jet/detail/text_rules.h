#pragma once
// The engine's text rules: case-insensitive comparison that orders accents
// after base letters (the JET collation), UCase, and Like patterns
// (* ? # [list] [a-z] [!list]; % and _ are ordinary characters).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vb/strings.h"

namespace jet::detail {

char32_t foldChar(char32_t c);   // lower case
char32_t upperChar(char32_t c);  // upper case
char32_t baseChar(char32_t folded);  // without accent

// <0, 0, >0: case ignored; accents count only when the base letters tie.
int compareText(std::string_view a, std::string_view b);
bool equalText(std::string_view a, std::string_view b);
std::string upperText(std::string_view s);

class LikePattern {
 public:
  // Raises jet::Error 3300 ("invalid pattern") on an unbalanced '['.
  explicit LikePattern(std::string_view pattern);
  bool matches(std::string_view text) const;

 private:
  struct Item {
    enum Kind { Literal, One, Any, Digit, Class } kind = Literal;
    char32_t ch = 0;
    bool negate = false;
    std::vector<std::pair<char32_t, char32_t>> ranges;
  };
  bool matchItem(const Item& item, char32_t c) const;
  std::vector<Item> items_;
  // Fast path for "*literal*": folded literal characters.
  bool containsOnly_ = false;
  std::u32string literal_;
  std::string asciiLiteral_;  // the literal, lower case, when it is plain ASCII
};

// Decodes UTF-8 (invalid bytes count as one character each).
char32_t nextChar(std::string_view s, size_t& pos);
using vb::appendUtf8;

}  // namespace jet::detail
