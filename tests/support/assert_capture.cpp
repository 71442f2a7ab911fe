/*
 * Swaps in an assert handler that throws the failure's message, and puts the earlier handler back
 * when the guard dies.
 */
#include "tests/support/assert_capture.h"

namespace testing_support {
namespace {

[[noreturn]] void Throw(const engine::AssertFailure& failure) { throw AssertionThrown(std::string(failure.message)); }

}  // namespace

ThrowingAsserts::ThrowingAsserts() : previous_(engine::SetAssertHandler(Throw)) {}

ThrowingAsserts::~ThrowingAsserts() { engine::SetAssertHandler(previous_); }

}  // namespace testing_support
