// The C++20 coroutine names in std on every build: the browser build's C++ library has only
// <experimental/coroutine>, whose types the compiler accepts for std's under -std=c++20.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
