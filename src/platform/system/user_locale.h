#pragma once
// The user's locale, as far as reading typed numbers needs it.

namespace sys {

// The decimal mark (',' or '.') of the locale named by LC_ALL, else
// LC_NUMERIC, else LANG, as Qt reads them; Qt knows the marks of locales that
// are not installed on the machine. '.' for the C locale and unknown names.
char userDecimalMark();

}  // namespace sys
