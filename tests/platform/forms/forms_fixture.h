#pragma once
// Shared by the layer's tests: the fakes installed per test, and an event
// log that test forms write to.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/forms.h"
#include "platform/forms/testing_gtest.h"
#include "platform/vb/strings.h"

namespace formstest {

struct EventLog {
  std::vector<std::string> entries;
  void add(const std::string& e) { entries.push_back(e); }
  std::string joined() const {
    std::string s;
    for (const auto& e : entries) s += (s.empty() ? "" : " ") + e;
    return s;
  }
  void clear() { entries.clear(); }
};

class FormsTest : public ::testing::Test {
 protected:
  vb::test::GTestFakes fakes;
};

}  // namespace formstest
