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

/// The resident bytes in the text of /proc/<pid>/statm (its second number, in pages of `pageBytes`);
/// none when the text does not hold two numbers.
std::optional<std::size_t> ResidentBytesFromStatm(std::string_view statm, std::size_t pageBytes);

}  // namespace engine
