/*
 * Finds the shipped content, drives frames and makes throwaway folders for the tests.
 */
#include "tests/support/test_runtime.h"

#include <atomic>
#include <cstdlib>
#include <random>
#include <system_error>

namespace testing_support {

std::filesystem::path ShippedContentDir() {
  // A variable set to nothing counts as unset.
  if (const char* dir = std::getenv("LONGSTRIDE_CONTENT"); dir && *dir) return dir;
  return std::filesystem::path(__FILE__).parent_path() / "../../content";
}

void RunFrames(engine::Runtime& runtime, int count, float seconds) {
  for (int i = 0; i < count; ++i) runtime.Frame(seconds);
}

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  std::random_device seed;
  // The random number separates processes, the counter folders within one.
  path_ = std::filesystem::temp_directory_path() /
          ("longstride-test-" + std::to_string(seed()) + "-" + std::to_string(counter++));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ignored;
  // With an error code a failed removal is not thrown from the destructor.
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace testing_support
