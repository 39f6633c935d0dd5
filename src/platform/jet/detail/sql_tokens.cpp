/*
 * Splits Jet SQL text into tokens in one pass from left to right. The first character of a token
 * picks the branch, which moves i past the token and then reaches the shared push at the bottom of
 * the loop. Input that fits no branch, or breaks off inside one, leaves through syntax, which
 * raises with the caller's error number, so no partial list is returned. A returned list ends with
 * an End token, so a parser can stop there without checking the size.
 */
#include "platform/jet/detail/sql_tokens.h"

#include <cctype>

#include "platform/jet/error.h"

namespace jet::detail {

namespace {

// Bytes from 0x80 up count as letters, so a UTF-8 name stays one word without being decoded.
bool isWordStart(unsigned char c) { return std::isalpha(c) || c == '_' || c >= 0x80; }
bool isWordChar(unsigned char c) { return std::isalnum(c) || c == '_' || c >= 0x80; }

[[noreturn]] void syntax(std::string_view what, std::string_view sql, long number) {
  raise(number, std::string(what) + " in '" + std::string(sql) + "'");
}

}  // namespace

std::vector<Token> tokenize(std::string_view sql, long errorNumber) {
  std::vector<Token> out;
  size_t i = 0;
  while (i < sql.size()) {
    auto c = static_cast<unsigned char>(sql[i]);
    if (std::isspace(c)) {
      ++i;
      continue;
    }
    Token t;
    // The byte offset of the token's first character, an opening quote or bracket included.
    t.pos = i;
    if (c == '"' || c == '\'') {
      // Only the doubled delimiter is an escape; everything else is taken as written.
      t.kind = Token::String;
      ++i;
      bool closed = false;
      while (i < sql.size()) {
        if (static_cast<unsigned char>(sql[i]) == c) {
          // A doubled delimiter adds one and goes on, so 'it''s' gives it's.
          if (i + 1 < sql.size() && static_cast<unsigned char>(sql[i + 1]) == c) {
            t.text += sql[i];
            i += 2;
            continue;
          }
          closed = true;
          ++i;
          break;
        }
        t.text += sql[i++];
      }
      if (!closed) syntax("Unterminated string", sql, errorNumber);
    } else if (c == '[') {
      t.kind = Token::Name;
      size_t close = sql.find(']', i + 1);
      if (close == std::string_view::npos) syntax("Missing ']'", sql, errorNumber);
      t.text = std::string(sql.substr(i + 1, close - i - 1));
      // The search stopped at the first ']', so "[a[b]" arrives here as "a[b" and is refused.
      if (t.text.find('[') != std::string::npos) syntax("Invalid bracketing of name", sql, errorNumber);
      i = close + 1;
    } else if (c == '`') {
      t.kind = Token::Name;
      size_t close = sql.find('`', i + 1);
      if (close == std::string_view::npos) syntax("Missing '`'", sql, errorNumber);
      t.text = std::string(sql.substr(i + 1, close - i - 1));
      i = close + 1;
    } else if (std::isdigit(c) || (c == '.' && i + 1 < sql.size() && std::isdigit(static_cast<unsigned char>(sql[i + 1])) &&
                                   (out.empty() || out.back().kind == Token::Symbol))) {
      // A leading point gets here only at the start or after a symbol: "=.5" holds the number .5,
      // while in "t.5" the point stays a separator.
      t.kind = Token::Number;
      while (i < sql.size() && (std::isdigit(static_cast<unsigned char>(sql[i])) || sql[i] == '.')) t.text += sql[i++];
      if (i < sql.size() && (sql[i] == 'e' || sql[i] == 'E')) {
        size_t j = i + 1;
        if (j < sql.size() && (sql[j] == '+' || sql[j] == '-')) ++j;
        // i moves past the 'e' only when a digit follows the optional sign; otherwise "2em" is the
        // number 2 and then the word em.
        if (j < sql.size() && std::isdigit(static_cast<unsigned char>(sql[j]))) {
          t.text += sql.substr(i, j - i);
          i = j;
          while (i < sql.size() && std::isdigit(static_cast<unsigned char>(sql[i]))) t.text += sql[i++];
        }
      }
      // The digit loop takes every point it meets, so "1.2.3" is caught only here.
      if (t.text.find('.') != t.text.rfind('.')) syntax("Malformed number", sql, errorNumber);
    } else if (isWordStart(c)) {
      t.kind = Token::Word;
      while (i < sql.size() && isWordChar(static_cast<unsigned char>(sql[i]))) t.text += sql[i++];
    } else {
      t.kind = Token::Symbol;
      // Pairs are tried before single characters, or "<=" would split in two. At the end of the
      // text substr yields just one character, which matches no pair.
      std::string_view two = sql.substr(i, 2);
      if (two == "<>" || two == "<=" || two == ">=" || two == "!=") {
        t.text = std::string(two);
        i += 2;
      } else if (std::string_view("(),.;*=<>+-/\\&#?!").find(static_cast<char>(c)) != std::string_view::npos) {
        t.text = std::string(1, static_cast<char>(c));
        ++i;
      } else if (c == ']') {
        syntax("Unbalanced ']'", sql, errorNumber);
      } else {
        syntax(std::string("Unexpected character '") + static_cast<char>(c) + "'", sql, errorNumber);
      }
    }
    out.push_back(std::move(t));
  }
  Token end;
  end.pos = sql.size();
  out.push_back(end);
  return out;
}

}  // namespace jet::detail
