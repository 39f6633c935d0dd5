#pragma once
// Values placed into Jet SQL text and find criteria.

#include <string>
#include <string_view>

// A double-quoted Jet text literal holding `value` exactly (quotes doubled).
std::string sqlQuote(std::string_view value);

// A criterion matching `field` equal to `name`; an empty name matches the
// rows whose field is Null or "" (empty entries are stored either way).
std::string sqlNameEquals(std::string_view field, std::string_view name);
