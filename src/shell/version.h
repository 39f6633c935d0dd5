#pragma once
// The program's version, as the build names it.

#include <string>

struct ProgramVersion {
  int major = 0;
  int minor = 0;
  int revision = 0;
};

ProgramVersion fctProgramVersion();
// "major.minor.revision", each a plain decimal number.
std::string fctVersionText();
