#include "engine/core/assert.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

std::atomic<AssertHandler> handler{nullptr};

void PrintFailure(const AssertFailure& failure) {
  std::fprintf(stderr, "%s:%d: assertion failed: %.*s (%s)\n", failure.file, failure.line,
               static_cast<int>(failure.message.size()), failure.message.data(), failure.condition);
  std::fflush(stderr);
}

}  // namespace

AssertHandler SetAssertHandler(AssertHandler replacement) { return handler.exchange(replacement); }

void AssertFailed(const char* condition, std::string_view message, const char* file, int line) {
  const AssertFailure failure{condition, message, file, line};
  if (AssertHandler custom = handler.load()) custom(failure);
  // A handler that returns has not taken over: the failure still ends the process, as by default.
  PrintFailure(failure);
  std::abort();
}

}  // namespace engine
