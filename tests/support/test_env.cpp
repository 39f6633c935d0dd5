/*
 * Sets defaults only: the final 0 keeps values already in the environment.
 */
#include "test_env.h"

#include <cstdlib>

void setUpTestEnvironment() {
  setenv("COOKVAULT_SOURCE_DIR", COOKVAULT_TEST_SOURCE_DIR, 0);
  setenv("COOKVAULT_BUILD_DIR", COOKVAULT_TEST_BUILD_DIR, 0);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
}
