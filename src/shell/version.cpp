/*
 * Joins the build's version numbers with dots: 1, 4 and 0 give "1.4.0".
 */
#include "shell/version.h"


ProgramVersion fctProgramVersion() {
  return {COOKVAULT_VERSION_MAJOR, COOKVAULT_VERSION_MINOR, COOKVAULT_VERSION_PATCH};
}

std::string fctVersionText() {
  const ProgramVersion v = fctProgramVersion();
  return std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.revision);
}
