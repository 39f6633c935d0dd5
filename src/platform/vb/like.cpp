/*
 * Compiles a Like pattern into a list of elements, then walks that list and the text side by side,
 * one code point at a time. Both inputs become UTF-32 first, so an accented letter counts as one
 * character. Compilation finishes before matching starts, so a malformed pattern raises even when
 * the text would have failed at its first character.
 */
#include "platform/vb/like.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/vb/error.h"

namespace vb {

namespace {

// One pattern step. ch is read for Char and ranges for Set; a single listed character is stored as
// a range with equal ends.
struct Element {
  enum Kind { Star, Any, Digit, Char, Set } kind;
  char32_t ch = 0;
  bool negated = false;
  std::vector<std::pair<char32_t, char32_t>> ranges;

  explicit Element(Kind k, char32_t c = 0) : kind(k), ch(c) {}
};

[[noreturn]] void badPattern() { raise(err::InvalidPatternString, "Invalid pattern string"); }

std::vector<Element> compile(const std::u32string& p) {
  std::vector<Element> out;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const char32_t c = p[i];
    if (c == '*') {
      // A run of stars matches the same texts as one star, so the run collapses to one element.
      if (out.empty() || out.back().kind != Element::Star) out.emplace_back(Element::Star);
    } else if (c == '?') {
      out.emplace_back(Element::Any);
    } else if (c == '#') {
      out.emplace_back(Element::Digit);
    } else if (c == '[') {
      // The first "]" ends the list, so "]" itself cannot be a list member.
      const std::size_t close = p.find(']', i + 1);
      if (close == std::u32string::npos) badPattern();
      std::u32string body = p.substr(i + 1, close - i - 1);
      i = close;
      if (body.empty()) continue;  // "[]" matches the empty text
      Element e(Element::Set);
      std::size_t k = 0;
      if (body[0] == '!') {
        e.negated = true;
        k = 1;
      }
      while (k < body.size()) {
        const char32_t lo = body[k];
        // A range needs a character on both sides of the "-". In "a-c-" the first three characters
        // form a range and the last "-" falls through as a literal.
        if (k + 2 < body.size() && body[k + 1] == '-') {
          const char32_t hi = body[k + 2];
          if (hi < lo) badPattern();
          e.ranges.emplace_back(lo, hi);
          k += 3;
        } else {
          e.ranges.emplace_back(lo, lo);
          ++k;
        }
      }
      out.push_back(std::move(e));
    } else {
      out.emplace_back(Element::Char, c);
    }
  }
  return out;
}

bool inRange(char32_t c, char32_t lo, char32_t hi, CompareMethod cmp) {
  if (c >= lo && c <= hi) return true;
  if (cmp == CompareMethod::Binary) return false;
  const char32_t f = foldCase(c);
  if (f >= foldCase(lo) && f <= foldCase(hi)) return true;
  // The other case of c (e.g. "E" against [a-z] folds to "e" above; "é" vs [À-Ö]).
  for (const char32_t o : {f, c}) {
    const std::string u = UCase(toUtf8(std::u32string(1, o)));
    const std::u32string uu = toUtf32(u);
    if (uu.size() == 1 && uu[0] >= lo && uu[0] <= hi) return true;
  }
  return false;
}

bool matchOne(const Element& e, char32_t c, CompareMethod cmp) {
  switch (e.kind) {
    case Element::Any: return true;
    case Element::Digit: return c >= '0' && c <= '9';
    case Element::Char: return c == e.ch || (cmp == CompareMethod::Text && foldCase(c) == foldCase(e.ch));
    case Element::Set: {
      bool in = false;
      for (const auto& [lo, hi] : e.ranges)
        if (inRange(c, lo, hi, cmp)) {
          in = true;
          break;
        }
      return in != e.negated;
    }
    case Element::Star: return false;
  }
  return false;
}

}  // namespace

bool Like(std::string_view text, std::string_view pattern, CompareMethod compare) {
  const std::u32string t = toUtf32(text);
  const std::vector<Element> p = compile(toUtf32(pattern));
  // Greedy matching with one backtrack point per star.
  std::size_t ti = 0, pi = 0;
  std::size_t starP = std::string::npos, starT = 0;
  while (ti < t.size()) {
    if (pi < p.size() && p[pi].kind == Element::Star) {
      starP = pi++;
      starT = ti;
    } else if (pi < p.size() && matchOne(p[pi], t[ti], compare)) {
      ++pi;
      ++ti;
    } else if (starP != std::string::npos) {
      pi = starP + 1;
      // The latest star swallows one more character and the rest is retried. With "aab" Like
      // "*ab", "b" fails against the second "a", so starT goes from 0 to 1 and "ab" then matches.
      ti = ++starT;
    } else {
      return false;
    }
  }
  while (pi < p.size() && p[pi].kind == Element::Star) ++pi;
  return pi == p.size();
}

}  // namespace vb
