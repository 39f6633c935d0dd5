/*
 * Runs GoogleTest without Qt, once the test environment is set.
 */
#include <gtest/gtest.h>

#include "test_env.h"

int main(int argc, char** argv) {
  setUpTestEnvironment();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
