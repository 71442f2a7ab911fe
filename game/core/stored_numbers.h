// Arithmetic on the numbers the save keeps (level, coins): a stored number may hold any int, so
// every step on it saturates or wraps into range instead of overflowing.
#pragma once

#include <climits>

/// a + b, held at INT_MAX or INT_MIN instead of overflowing.
inline int SaturatingAdd(int a, int b) {
  int sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? INT_MAX : INT_MIN;
}

/// The remainder of `number` by `count` in 0 .. count - 1, also for a negative number (count > 0).
inline int NonNegativeRemainder(int number, int count) {
  const int remainder = number % count;
  return remainder < 0 ? remainder + count : remainder;
}
