/*
 * Finds the settings file and the program folder from the environment. A variable naming the place
 * itself wins, then the XDG folder, then its usual place under HOME.
 */
#include <cstdlib>
#include <string>

#include "platform/settings/settings_file.h"

namespace settings {
namespace {

std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

// $xdgVar, else $HOME/fallback (both per the XDG base directory rules).
std::string xdgHome(const char* xdgVar, const char* fallback) {
  std::string v = env(xdgVar);
  // A relative path is ignored, as those rules demand.
  if (!v.empty() && v.front() == '/') return v;
  return env("HOME") + "/" + fallback;
}

}  // namespace

std::string settingsFileLocation() {
  if (std::string v = env("COOKVAULT_SETTINGS"); !v.empty()) return v;
  return xdgHome("XDG_CONFIG_HOME", ".config") + "/HLX/Cookvault.ini";
}

std::string defaultProgramFolder() {
  std::string folder = env("COOKVAULT_HOME");
  if (folder.empty()) folder = xdgHome("XDG_DATA_HOME", ".local/share") + "/Cookvault";
  // The closing slash lets callers append a file name directly.
  if (folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace settings
