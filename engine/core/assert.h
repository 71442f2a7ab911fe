// Assertions for programmer mistakes (broken invariants). The message names the function:
// ENGINE_ASSERT(ok, "SceneManager::LoadScene(): build index out of range").
#pragma once

#include <string_view>

namespace engine {

/// What a failed assertion knows: the condition as written, its message, and where it stands.
struct AssertFailure {
  const char* condition;
  std::string_view message;
  const char* file;
  int line;
};

/// Called on a failed assertion. It may throw to unwind into a test; if it returns, the failure is
/// printed and the process aborts as by default.
using AssertHandler = void (*)(const AssertFailure& failure);

/// Replaces what a failed assertion does (tests only); nullptr restores the default, which prints
/// "file:line: assertion failed: message (condition)" and aborts. Returns the handler it replaces.
AssertHandler SetAssertHandler(AssertHandler handler);

/// Reports the failure to the handler, then aborts. The message may be built at run time.
[[noreturn]] void AssertFailed(const char* condition, std::string_view message, const char* file, int line);

}  // namespace engine

// The message is evaluated only when the condition fails, so it may be built at run time.
#define ENGINE_ASSERT(condition, message)                                              \
  do {                                                                                 \
    if (!(condition)) ::engine::AssertFailed(#condition, message, __FILE__, __LINE__); \
  } while (false)
