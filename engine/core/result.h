// A value or a message: how faults in data (content files, the save text, the preference store) travel
// to the boundary that reports them. Programmer mistakes are assertions instead (assert.h).
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "engine/core/assert.h"

namespace engine {

template <class T>
class Result {
 public:
  static Result Ok(T value) { return Result(std::move(value), {}); }
  /// A failure; the message must say what went wrong (an empty one asserts: it would read as no fault).
  static Result Fail(std::string message) {
    ENGINE_ASSERT(!message.empty(), "Result::Fail(): the message is empty");
    return Result(std::nullopt, std::move(message));
  }

  bool IsOk() const { return value_.has_value(); }
  explicit operator bool() const { return IsOk(); }
  /// The value; asking a failed result for it asserts, with the result's message.
  T& Value() & {
    CheckOk();
    return *value_;
  }
  const T& Value() const& {
    CheckOk();
    return *value_;
  }
  T&& Value() && {
    CheckOk();
    return std::move(*value_);
  }
  /// The message of a failed result (empty when ok): names the file and the place inside it.
  const std::string& Error() const { return error_; }

 private:
  Result(std::optional<T> value, std::string error) : value_(std::move(value)), error_(std::move(error)) {}
  void CheckOk() const { ENGINE_ASSERT(IsOk(), "Result::Value(): called on a failed result: " + error_); }
  std::optional<T> value_;
  std::string error_;
};

/// A result without a value: success, or a message.
class Status {
 public:
  static Status Ok() { return Status({}); }
  /// A failure; the message must say what went wrong (an empty one asserts: it would read as success).
  static Status Fail(std::string message) {
    ENGINE_ASSERT(!message.empty(), "Status::Fail(): the message is empty");
    return Status(std::move(message));
  }
  bool IsOk() const { return error_.empty(); }
  explicit operator bool() const { return IsOk(); }
  /// The message of a failure (empty when ok).
  const std::string& Error() const { return error_; }

 private:
  explicit Status(std::string error) : error_(std::move(error)) {}
  std::string error_;
};

}  // namespace engine
