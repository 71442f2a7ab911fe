// Heap room made at start-up: memory taken afterwards, up to the room, is the process's already, so
// filling it asks the system for no fresh pages.
#include "engine/core/heap_reserve.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

long MinorFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

TEST(HeapReserveTest, BlocksTakenWithinTheRoomAreFilledWithoutFreshPages) {
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the room is made only with glibc's own allocator";
#endif
  constexpr size_t kRoom = 16 << 20;
  engine::ReserveHeap(kRoom);
  // A level's worth of blocks, small and large (a long track's vertices are a few hundred KB).
  const long before = MinorFaults();
  std::vector<char*> blocks;
  size_t taken = 0;
  for (size_t size : {64u, 4096u, 200'000u, 1'500'000u})
    for (int i = 0; i < 4; ++i, taken += size) {
      blocks.push_back(static_cast<char*>(std::malloc(size)));
      std::memset(blocks.back(), 1, size);
    }
  const long faults = MinorFaults() - before;
  for (char* block : blocks) std::free(block);
  // Without the room, these 6.8 MB would be some 1,700 fresh pages.
  EXPECT_LT(faults, 64) << "after filling " << taken << " bytes";
}

}  // namespace
