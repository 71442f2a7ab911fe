// Room on the heap made once at start-up, so that the frame that builds a level takes memory the
// process holds already instead of waiting on the system for fresh pages: a level's objects, meshes
// and bodies are a few megabytes, and each fresh page is a fault that costs about as much as reading
// a dozen settings from a file.
#pragma once

#include <cstddef>

namespace engine {

/// Makes `bytes` of heap room (at most 32 MB) that the process keeps: the allocator hands memory
/// that is freed back to the heap rather than to the system, takes blocks below 32 MB from the heap,
/// and the room is touched once now. Does nothing where the allocator has no such settings (the
/// browser build, sanitizer builds). Call once at start-up, before the first level.
void ReserveHeap(size_t bytes);

}  // namespace engine
