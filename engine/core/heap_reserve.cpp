#include "engine/core/heap_reserve.h"

#include <algorithm>
#include <cstdlib>

// A sanitizer's allocator takes none of glibc's settings.
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
#define ENGINE_HEAP_RESERVE 1
#include <malloc.h>
#include <unistd.h>
#endif

namespace engine {

void ReserveHeap(size_t bytes) {
#if defined(ENGINE_HEAP_RESERVE)
  // The largest threshold the allocator takes on 64 bits: a level's larger blocks (a long track's
  // vertices) come from the heap, where freed memory is found again, not from pages mapped anew.
  constexpr int kLargestThreshold = 32 << 20;
  mallopt(M_MMAP_THRESHOLD, kLargestThreshold);
  // Freed memory at the top of the heap is kept for the next level rather than handed back.
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  bytes = std::min(bytes, static_cast<size_t>(kLargestThreshold) - page);
  auto* room = static_cast<volatile char*>(std::malloc(bytes));
  if (!room) return;
  // Each page written once is the system's to hand out now; freed, it stays in the heap.
  for (size_t at = 0; at < bytes; at += page) room[at] = 0;
  std::free(const_cast<char*>(room));
#else
  (void)bytes;
#endif
}

}  // namespace engine
