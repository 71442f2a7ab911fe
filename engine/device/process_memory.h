// How much memory the running process holds, for long runs that watch it level by level (the bot's
// soak). Read from the system where it says so cheaply; elsewhere there is no figure.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace engine {

/// The resident set size of this process in bytes (pages in RAM); none where the system does not say
/// (only Linux's /proc is read).
std::optional<std::size_t> ResidentBytes();

/// The bytes the program holds in live heap blocks, without the allocator's free lists and caches:
/// a finer figure than the resident set for a leak of a few KB. Read from the sanitizer's allocator
/// in sanitizer builds and from glibc's otherwise; none elsewhere.
std::optional<std::size_t> LiveHeapBytes();

/// The resident bytes in the text of /proc/<pid>/statm (its second number, in pages of `pageBytes`);
/// none when the text does not hold two numbers.
std::optional<std::size_t> ResidentBytesFromStatm(std::string_view statm, std::size_t pageBytes);

}  // namespace engine
