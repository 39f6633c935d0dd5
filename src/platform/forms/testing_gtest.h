#pragma once
// For test programs: the layer's failures (unscripted modal forms and message
// boxes, unused expectations) become GoogleTest failures.

#include <gtest/gtest.h>

#include "platform/forms/testing.h"

namespace vb::test {

inline void reportFailuresToGTest() {
  vb::setFailureReporter([](const std::string& m) { ADD_FAILURE() << m; });
}

// Fakes that report to GoogleTest.
class GTestFakes : public Fakes {
 public:
  GTestFakes() { reportFailuresToGTest(); }
};

}  // namespace vb::test
