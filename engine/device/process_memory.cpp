#include "engine/device/process_memory.h"

#include <charconv>
#include <fstream>
#include <iterator>
#include <string>

#if defined(__linux__)
#include <unistd.h>
#endif
#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer's allocator interface, whose header GCC does not ship.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#elif defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

std::optional<std::size_t> ResidentBytesFromStatm(std::string_view statm, std::size_t pageBytes) {
  // statm reads "size resident shared text lib data dt", all in pages.
  std::size_t numbers[2] = {};
  const char* at = statm.data();
  const char* end = statm.data() + statm.size();
  for (std::size_t& number : numbers) {
    while (at != end && *at == ' ') ++at;
    const auto [next, fault] = std::from_chars(at, end, number);
    if (fault != std::errc() || next == at) return std::nullopt;
    at = next;
  }
  return numbers[1] * pageBytes;
}

std::optional<std::size_t> ResidentBytes() {
#if defined(__linux__)
  std::ifstream file("/proc/self/statm");
  if (!file) return std::nullopt;
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const long page = sysconf(_SC_PAGESIZE);
  if (page <= 0) return std::nullopt;
  return ResidentBytesFromStatm(text, static_cast<std::size_t>(page));
#else
  return std::nullopt;
#endif
}

std::optional<std::size_t> LiveHeapBytes() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#elif defined(__GLIBC__)
  // Blocks handed out by the arenas and by mmap: what malloc_stats() calls "in use".
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
#else
  return std::nullopt;
#endif
}

}  // namespace engine
