// Assertions for programmer mistakes (broken invariants). The message names the function:
// ENGINE_ASSERT(ok, "SceneManager::LoadScene(): build index out of range").
#pragma once

namespace engine {
[[noreturn]] void AssertFailed(const char* condition, const char* message, const char* file, int line);
}

#define ENGINE_ASSERT(condition, message)                                              \
  do {                                                                                 \
    if (!(condition)) ::engine::AssertFailed(#condition, message, __FILE__, __LINE__); \
  } while (false)
