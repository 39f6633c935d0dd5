/*
 * Folds, compares and upper-cases UTF-8 text and matches Like patterns, one character at a time.
 * nextChar decodes, foldChar lowers the case, and baseChar then strips the accent from the folded
 * letter, an order compareText relies on. LikePattern folds its pattern once in the constructor,
 * and matches folds the text by the same rules, so both sides meet in lower case. A run of
 * literals between two stars is found by substring search; other patterns go through a
 * backtracking matcher.
 */
#include "platform/jet/detail/text_rules.h"

#include <algorithm>

#include "platform/jet/error.h"

namespace jet::detail {

namespace {

// Base letters of U+0100..U+017F (Latin Extended-A).
constexpr std::string_view kExtendedABase =
    "aaaaaaccccccccddddeeeeeeeeeegggggggghhhhiiiiiiiiiiiijjkkkllllllllllnnnnnnnnnoooooooorrrrrrssssssss"
    "ttttttuuuuuuuuuuuuwwyyyzzzzzzs";

// Expects a folded letter, so accented capitals are not listed and would come back unchanged.
char32_t latin1Base(char32_t c) {
  if (c >= 0xE0 && c <= 0xE6) return 'a';
  if (c == 0xE7) return 'c';
  if (c >= 0xE8 && c <= 0xEB) return 'e';
  if (c >= 0xEC && c <= 0xEF) return 'i';
  if (c == 0xF0) return 'd';
  if (c == 0xF1) return 'n';
  if ((c >= 0xF2 && c <= 0xF6) || c == 0xF8) return 'o';
  if (c >= 0xF9 && c <= 0xFC) return 'u';
  if (c == 0xFD || c == 0xFF) return 'y';
  if (c == 0xDF) return 's';
  return c;
}

}  // namespace

// pos must be inside s. It moves on by at least one byte whatever the input, so loops that call
// this until the end do finish.
char32_t nextChar(std::string_view s, size_t& pos) {
  auto b0 = static_cast<unsigned char>(s[pos]);
  if (b0 < 0x80) {
    ++pos;
    return b0;
  }
  int len = b0 >= 0xF0 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC0 ? 2 : 0;
  // A stray continuation byte or a sequence cut off by the end of the text counts as one character
  // with the byte's own value.
  if (len == 0 || pos + len > s.size()) {
    ++pos;
    return b0;
  }
  // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4.
  // For C3 A9 that leaves 3, and 3 << 6 | 0x29 gives 0xE9.
  char32_t c = b0 & (0x3F >> (len - 1));
  for (int i = 1; i < len; ++i) {
    auto b = static_cast<unsigned char>(s[pos + i]);
    // Only the lead byte is consumed, so the byte that broke the sequence is decoded afresh by the
    // next call.
    if ((b & 0xC0) != 0x80) {
      ++pos;
      return b0;
    }
    c = (c << 6) | (b & 0x3F);
  }
  pos += len;
  return c;
}

char32_t foldChar(char32_t c) {
  if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
  // 0xD7 is the multiplication sign, which sits among the capitals but has no lower case.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  if (c >= 0x100 && c <= 0x137) return c | 1;
  // Here the capitals are the odd codes, so 0x139 becomes 0x13A; in the ranges that use c | 1 they
  // are the even ones.
  if (c >= 0x139 && c <= 0x148) return (c & 1) ? c + 1 : c;
  if (c >= 0x14A && c <= 0x177) return c | 1;
  if (c == 0x178) return 0xFF;
  if (c >= 0x179 && c <= 0x17E) return (c & 1) ? c + 1 : c;
  if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 32;
  if (c >= 0x410 && c <= 0x42F) return c + 32;
  if (c >= 0x400 && c <= 0x40F) return c + 80;
  return c;
}

char32_t upperChar(char32_t c) {
  if (c < 0x80) return (c >= 'a' && c <= 'z') ? c - 32 : c;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
  if (c == 0xFF) return 0x178;
  if (c >= 0x100 && c <= 0x137) return c & ~char32_t(1);
  if (c >= 0x139 && c <= 0x148) return (c & 1) ? c : c - 1;
  if (c >= 0x14A && c <= 0x177) return c & ~char32_t(1);
  if (c >= 0x179 && c <= 0x17E) return (c & 1) ? c : c - 1;
  // 0x3C2 is the final sigma; 32 below it lies 0x3A2, which is no letter.
  if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 32;
  if (c >= 0x430 && c <= 0x44F) return c - 32;
  if (c >= 0x450 && c <= 0x45F) return c - 80;
  return c;
}

char32_t baseChar(char32_t folded) {
  if (folded < 0xC0) return folded;
  if (folded <= 0xFF) return latin1Base(folded);
  if (folded <= 0x17F) return static_cast<unsigned char>(kExtendedABase[folded - 0x100]);
  return folded;
}

int compareText(std::string_view a, std::string_view b) {
  // Sorted names often share a prefix: identical ASCII bytes are skipped
  // without folding (each is one character whatever follows).
  const size_t shorter = std::min(a.size(), b.size());
  size_t same = 0;
  while (same < shorter && a[same] == b[same] && static_cast<unsigned char>(a[same]) < 0x80) ++same;
  size_t i = same, j = same;
  int accentOrder = 0;  // first accent difference, used when the bases tie
  while (i < a.size() && j < b.size()) {
    auto ca = static_cast<unsigned char>(a[i]);
    auto cb = static_cast<unsigned char>(b[j]);
    if (ca < 0x80 && cb < 0x80) {
      char32_t fa = foldChar(ca), fb = foldChar(cb);
      if (fa != fb) return fa < fb ? -1 : 1;
      ++i;
      ++j;
      continue;
    }
    char32_t fa = foldChar(nextChar(a, i));
    char32_t fb = foldChar(nextChar(b, j));
    if (fa == fb) continue;
    char32_t ba = baseChar(fa), bb = baseChar(fb);
    if (ba != bb) return ba < bb ? -1 : 1;
    // Only the first accent difference is kept. For "coté" and "côte" the o sorts before the ô,
    // giving -1, and the later é against e no longer counts.
    if (accentOrder == 0) accentOrder = fa < fb ? -1 : 1;
  }
  // Length decides before accents do: "é" sorts before "ea", because the bases tie until the first
  // text runs out.
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return accentOrder;
}

bool equalText(std::string_view a, std::string_view b) { return compareText(a, b) == 0; }

std::string upperText(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) appendUtf8(out, upperChar(nextChar(s, i)));
  return out;
}

LikePattern::LikePattern(std::string_view pattern) {
  size_t i = 0;
  while (i < pattern.size()) {
    char32_t c = nextChar(pattern, i);
    Item item;
    item.kind = Item::Literal;
    if (c == '*') {
      item.kind = Item::Any;
    } else if (c == '?') {
      item.kind = Item::One;
    } else if (c == '#') {
      item.kind = Item::Digit;
    } else if (c == '[') {
      item.kind = Item::Class;
      bool closed = false;
      bool first = true;
      while (i < pattern.size()) {
        char32_t d = nextChar(pattern, i);
        if (d == ']') {
          closed = true;
          break;
        }
        // Only a '!' right after the bracket negates; a later one is an ordinary member of the
        // list.
        if (first && d == '!') {
          item.negate = true;
          first = false;
          continue;
        }
        first = false;
        char32_t lo = foldChar(d), hi = lo;
        // A '-' just before the closing bracket makes no range, so "[a-]" lists a and '-'.
        if (i + 1 < pattern.size() && pattern[i] == '-' && pattern[i + 1] != ']') {
          ++i;
          hi = foldChar(nextChar(pattern, i));
        }
        item.ranges.emplace_back(lo, hi);
      }
      if (!closed) raise(err::InvalidPattern);
      // Skipping the item makes "a[]b" the same as "ab". "[!]" is kept, and with no ranges to
      // exclude it matches any one character.
      if (item.ranges.empty() && !item.negate) continue;  // "[]" matches nothing
    } else {
      item.ch = foldChar(c);
    }
    if (item.kind == Item::Any && !items_.empty() && items_.back().kind == Item::Any) continue;
    items_.push_back(std::move(item));
  }
  // "*abc*" is a plain search for a folded literal.
  if (items_.size() >= 2 && items_.front().kind == Item::Any && items_.back().kind == Item::Any) {
    containsOnly_ = true;
    for (size_t k = 1; k + 1 < items_.size(); ++k) {
      if (items_[k].kind != Item::Literal) {
        containsOnly_ = false;
        break;
      }
      literal_ += items_[k].ch;
    }
    // Starting from containsOnly_ matters: for "*a?b*" literal_ already holds the a, and matches
    // takes a filled asciiLiteral_ as leave to search for it alone.
    bool ascii = containsOnly_;
    for (char32_t c : literal_) ascii = ascii && c < 0x80;
    if (ascii) for (char32_t c : literal_) asciiLiteral_ += static_cast<char>(c);
  }
}

// c must already be folded, since the literals and range ends are.
bool LikePattern::matchItem(const Item& item, char32_t c) const {
  switch (item.kind) {
    case Item::Literal: return item.ch == c;
    case Item::One: return true;
    case Item::Digit: return c >= '0' && c <= '9';
    case Item::Class: {
      bool in = false;
      for (auto [lo, hi] : item.ranges) {
        if (c >= lo && c <= hi) {
          in = true;
          break;
        }
      }
      return in != item.negate;
    }
    case Item::Any: return true;
  }
  return false;
}

bool LikePattern::matches(std::string_view text) const {
  if (!asciiLiteral_.empty() || (containsOnly_ && literal_.empty())) {
    // Bytes of other characters never equal ASCII ones, so folding ASCII alone is exact.
    const size_t m = asciiLiteral_.size();
    if (m == 0) return true;
    const char first = asciiLiteral_[0];
    // Written as a sum because text.size() - m would wrap around when the text is shorter than the
    // literal.
    for (size_t i = 0; i + m <= text.size(); ++i) {
      char c = text[i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
      if (c != first) continue;
      size_t k = 1;
      for (; k < m; ++k) {
        char d = text[i + k];
        if (d >= 'A' && d <= 'Z') d = static_cast<char>(d + 32);
        if (d != asciiLiteral_[k]) break;
      }
      if (k == m) return true;
    }
    return false;
  }
  // One buffer per thread, so its memory is reused between calls without a lock.
  thread_local std::u32string folded;
  folded.clear();
  for (size_t i = 0; i < text.size();) {
    auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
      folded += (b >= 'A' && b <= 'Z') ? char32_t(b + 32) : char32_t(b);
      ++i;
    } else {
      folded += foldChar(nextChar(text, i));
    }
  }
  if (containsOnly_) return folded.find(literal_) != std::u32string::npos;
  // Greedy match with backtracking to the last '*'.
  size_t p = 0, t = 0, starP = std::u32string::npos, starT = 0;
  while (t < folded.size()) {
    if (p < items_.size() && items_[p].kind == Item::Any) {
      // The star first stands for nothing; starP and starT remember where to resume if that fails.
      starP = p++;
      starT = t;
    } else if (p < items_.size() && matchItem(items_[p], folded[t])) {
      ++p;
      ++t;
    } else if (starP != std::u32string::npos) {
      // Lets the last star take one more character and retries from there. With "a*bc" on "abbc",
      // the c fails against the second b, so the star takes the first b and the rest then matches.
      p = starP + 1;
      t = ++starT;
    } else {
      return false;
    }
  }
  while (p < items_.size() && items_[p].kind == Item::Any) ++p;
  // Items left over once the text has run out mean no match, as for "ab?" on "ab"; trailing stars
  // were skipped because they can match nothing.
  return p == items_.size();
}

}  // namespace jet::detail
