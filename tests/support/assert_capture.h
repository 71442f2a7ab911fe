// Failed assertions as exceptions, so a test can read what an assert says without ending the process.
#pragma once

#include <stdexcept>
#include <string>

#include "engine/core/assert.h"

namespace testing_support {

/// Thrown in place of the abort while a ThrowingAsserts lives; what() is the assert's message.
class AssertionThrown : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Turns failed assertions into AssertionThrown for its lifetime, then puts back the handler before it.
/// Only for asserts reached outside noexcept code (destructors, coroutine hooks would terminate).
class ThrowingAsserts {
 public:
  ThrowingAsserts();
  ~ThrowingAsserts();
  ThrowingAsserts(const ThrowingAsserts&) = delete;
  ThrowingAsserts& operator=(const ThrowingAsserts&) = delete;

 private:
  engine::AssertHandler previous_;
};

}  // namespace testing_support
