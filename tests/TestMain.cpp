#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Debug.h"

// The log echoes to standard error only when asked, so test output stays readable.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  engine::Debug::SetEcho(std::getenv("NUMRISE_TEST_LOG") != nullptr);
  return RUN_ALL_TESTS();
}
