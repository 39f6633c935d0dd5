#pragma once
// The locale variables of the process for a scope: LANG set to the given
// name, LC_ALL and LC_NUMERIC unset, all three as they were afterwards.

#include <cstdlib>
#include <optional>
#include <string>

namespace testing_support {

class LocaleEnv {
 public:
  explicit LocaleEnv(const std::string& lang) {
    for (Saved& s : saved_) {
      const char* value = std::getenv(s.name);
      if (value) s.value = value;
    }
    use(lang);
  }
  ~LocaleEnv() {
    for (const Saved& s : saved_) s.value ? setenv(s.name, s.value->c_str(), 1) : unsetenv(s.name);
  }
  LocaleEnv(const LocaleEnv&) = delete;
  LocaleEnv& operator=(const LocaleEnv&) = delete;

  // LANG alone names the locale from now on.
  static void use(const std::string& lang) {
    unsetenv("LC_ALL");
    unsetenv("LC_NUMERIC");
    setenv("LANG", lang.c_str(), 1);
  }

 private:
  struct Saved {
    const char* name;
    std::optional<std::string> value;
  };
  Saved saved_[3] = {{"LC_ALL", {}}, {"LC_NUMERIC", {}}, {"LANG", {}}};
};

}  // namespace testing_support
