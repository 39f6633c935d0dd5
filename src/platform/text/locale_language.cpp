/*
 * Picks language 2 for "fr", 3 for "de" and otherwise 1 from the first non-empty variable; in a
 * list such as de:fr just the first entry counts.
 */
#include <cstdlib>
#include <string>

#include "platform/text/text_server.h"

namespace text {

long languageFromLocale() {
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (!value || !*value) continue;
    std::string first(value);
    first = first.substr(0, first.find(':'));
    if (first.rfind("fr", 0) == 0) return 2;
    if (first.rfind("de", 0) == 0) return 3;
    return 1;
  }
  return 1;
}

}  // namespace text
