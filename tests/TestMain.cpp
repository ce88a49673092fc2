#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/core/Debug.h"
#include "engine/io/DataFolder.h"

// The log echoes to standard error only when asked, so test output stays readable.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  engine::Debug::SetEcho(std::getenv("NUMRISE_TEST_LOG") != nullptr);
  // The player's own data folder is never touched: whatever a test saves without a store
  // of its own goes to a folder of this run.
  std::string dataFolder = (std::filesystem::temp_directory_path() / "numrise-tests-XXXXXX").string();
  if (mkdtemp(dataFolder.data()) == nullptr) return 1;
  engine::DataFolder::SetOverride(dataFolder);
  const int result = RUN_ALL_TESTS();
  std::error_code ignored;
  std::filesystem::remove_all(dataFolder, ignored);
  return result;
}
