#pragma once
// The statements the program writes, with the effect each has on the small
// recipe database: run by the corpus test, mutated by the fuzz test.

#include <span>

namespace jet_test {

enum Mode { X, XF, RS, SN, DY };

struct Case {
  const char* id;
  Mode mode;
  const char* sql;
  // Rows expected from `check` (or from sql itself when check is null), or
  // "error NNNN". "col0:" compares the first column only.
  const char* expected;
  const char* check = nullptr;
  const char* setup = nullptr;  // statements run first, separated by ';;'
};

std::span<const Case> corpusCases();

}  // namespace jet_test
