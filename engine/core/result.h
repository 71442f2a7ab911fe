// A value or a message: how faults in data (content files, the save text, the preference store) travel
// to the boundary that reports them. Programmer mistakes are assertions instead (assert.h).
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace engine {

template <class T>
class Result {
 public:
  static Result Ok(T value) { return Result(std::move(value), {}); }
  static Result Fail(std::string message) { return Result(std::nullopt, std::move(message)); }

  bool IsOk() const { return value_.has_value(); }
  explicit operator bool() const { return IsOk(); }
  /// The value; asking a failed result for it is a programmer's mistake.
  T& Value() & { return *value_; }
  const T& Value() const& { return *value_; }
  T&& Value() && { return std::move(*value_); }
  /// The message of a failed result (empty when ok): names the file and the place inside it.
  const std::string& Error() const { return error_; }

 private:
  Result(std::optional<T> value, std::string error) : value_(std::move(value)), error_(std::move(error)) {}
  std::optional<T> value_;
  std::string error_;
};

/// A result without a value: success, or a message.
class Status {
 public:
  static Status Ok() { return Status({}); }
  static Status Fail(std::string message) { return Status(std::move(message)); }
  bool IsOk() const { return !failed_; }
  explicit operator bool() const { return IsOk(); }
  const std::string& Error() const { return error_; }

 private:
  explicit Status(std::string error) : failed_(!error.empty()), error_(std::move(error)) {}
  bool failed_;
  std::string error_;
};

}  // namespace engine
