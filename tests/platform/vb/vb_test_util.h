#pragma once
// Helpers shared by the vb tests.

#include <gtest/gtest.h>

#include <functional>

#include "platform/vb/error.h"

namespace vbtest {

// The VB error number raised by f, or 0 when it raises none.
inline long errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const vb::Error& e) {
    return e.number();
  }
  return 0;
}

}  // namespace vbtest

// EXPECT_VB_ERROR(6, vb::CInt(32767.5));
#define EXPECT_VB_ERROR(number, expr) \
  EXPECT_EQ(::vbtest::errorOf([&] { (void)(expr); }), (number)) << #expr
