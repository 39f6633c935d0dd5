#pragma once
// Values pasted into Jet SQL text: quoted strings and locale-free numbers.

#include <string>
#include <string_view>

namespace jet {

// "text" with every double quote doubled: safe for any text, apostrophes
// and double quotes included.
std::string sqlString(std::string_view text);
// A Double as the engine writes it: at most 15 significant digits, shortest
// form, "." as the decimal point whatever the locale ("28.35", "0.1", "-3").
std::string sqlNumber(double value);
// Typed text as the inside of a double-quoted Like pattern: quotes doubled,
// "[" and "#" matching themselves, while "*" and "?" keep their wildcard
// meaning. Any text gives a valid pattern.
std::string likeText(std::string_view typed);

}  // namespace jet
