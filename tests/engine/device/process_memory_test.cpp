/*
 * Checks the memory figures the engine reports about its own process. The statm parser gets fixed
 * strings and an explicit page size, so that test runs on any platform. The resident and live-heap
 * figures are read before and after the test takes a block of known size, and are compiled only
 * where their preprocessor conditions hold.
 */
#include "engine/device/process_memory.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {
namespace {

TEST(ProcessMemory, ReadsTheSecondNumberOfStatmAsPages) {
  struct Case {
    std::string_view text;
    std::optional<std::size_t> bytes;
  };
  const std::vector<Case> cases = {
      {"10620 2291 1520 226 0 972 0\n", 2291u * 4096u},
      {"  7 3", 3u * 4096u},
      {"10620", std::nullopt},
      {"", std::nullopt},
      {"10620 x 1520", std::nullopt},
      {"-1 5 0", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ResidentBytesFromStatm(c.text, 4096), c.bytes) << '"' << c.text << '"';
}

#if defined(__linux__)
TEST(ProcessMemory, ResidentBytesGrowWhenTheProcessTouchesMemory) {
  const std::optional<std::size_t> before = ResidentBytes();
  ASSERT_TRUE(before.has_value());
  constexpr std::size_t kTouched = 64u << 20;
  auto block = std::make_unique<unsigned char[]>(kTouched);
  for (std::size_t i = 0; i < kTouched; i += 4096) block[i] = static_cast<unsigned char>(i);
  const std::optional<std::size_t> after = ResidentBytes();
  ASSERT_TRUE(after.has_value());
  // Only 32 of the 64 MiB have to show, which leaves room for other pages of the process to go
  // away between the two readings.
  EXPECT_GE(*after, *before + kTouched / 2) << "the figure does not follow the pages the process holds";
  // The loop stored the low byte of 4096, which is 0, so this holds, and the read keeps the block
  // in use past the second measurement.
  EXPECT_NE(block[4096], 1);
}
#endif

#if defined(__SANITIZE_ADDRESS__) || defined(__GLIBC__)
TEST(ProcessMemory, LiveHeapBytesFollowABlockFromItsAllocationToItsRelease) {
  constexpr std::size_t kBlock = 8u << 20;
  const std::optional<std::size_t> before = LiveHeapBytes();
  ASSERT_TRUE(before.has_value());
  auto block = std::make_unique<unsigned char[]>(kBlock);
  block[kBlock - 1] = 1;
  const std::optional<std::size_t> held = LiveHeapBytes();
  block.reset();
  const std::optional<std::size_t> after = LiveHeapBytes();
  ASSERT_TRUE(held.has_value() && after.has_value());
  EXPECT_GE(*held, *before + kBlock);
  EXPECT_LT(*after, *before + kBlock / 2) << "a released block still counts as live";
}
#endif

}  // namespace
}  // namespace engine
