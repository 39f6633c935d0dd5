/*
 * Runs GoogleTest under a QApplication, whose constructor reads the platform variable set
 * beforehand.
 */
#include <QApplication>
#include <gtest/gtest.h>

#include "test_env.h"

int main(int argc, char** argv) {
  setUpTestEnvironment();
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
