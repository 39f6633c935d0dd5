/*
 * Defines its own remove, which fails with EACCES for paths ending in ".taken" while refused is
 * set.
 */
#include "exchange/refused_removal.h"

#include <dlfcn.h>

#include <cerrno>
#include <string_view>

namespace {
bool refused = false;
}

void testing_support::refuseRemovingClaims(bool refuse) { refused = refuse; }

// Every file removal of the program passes here.
extern "C" int remove(const char* path) noexcept {
  const std::string_view p(path);
  if (refused && p.size() > 6 && p.substr(p.size() - 6) == ".taken") {
    errno = EACCES;
    return -1;
  }
  // RTLD_NEXT looks past this definition; calling remove by name here would recurse without end.
  static auto* real = reinterpret_cast<int (*)(const char*)>(::dlsym(RTLD_NEXT, "remove"));
  return real(path);
}
