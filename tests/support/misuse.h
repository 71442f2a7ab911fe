// Tables of programmer mistakes for death tests: each case makes one mistake, and the assertion it
// stops at must print a message naming the function.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace testing_support {

struct Misuse {
  const char* name;
  void (*call)();
  /// A regular expression for what the assertion prints.
  const char* message;
};

/// Names a case in test listings by its name rather than its bytes.
inline void PrintTo(const Misuse& misuse, std::ostream* out) { *out << misuse.name; }

/// The case's name as the test's name (INSTANTIATE_TEST_SUITE_P's last argument).
inline std::string MisuseName(const ::testing::TestParamInfo<Misuse>& info) { return info.param.name; }

/// The base of a suite's misuse table: EXPECT_DEATH(GetParam().call(), GetParam().message).
class MisuseDeathTest : public ::testing::TestWithParam<Misuse> {
 protected:
  // Re-running the test binary for each death keeps the sanitizers' threads and the fork apart.
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

}  // namespace testing_support
