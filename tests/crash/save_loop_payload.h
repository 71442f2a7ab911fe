// The saves the crash test's driver writes: save number n is a game save text with n coins and a
// list long enough that the file takes more than one page, stored with "count" = n beside it.
#pragma once

#include <string>

namespace crash_test {

/// The save text of save number n.
inline std::string SaveText(int n) {
  std::string passed;
  for (int i = 0; i < 1500; ++i) passed += (i ? "," : "") + std::to_string(n * 7 + i);
  return R"({"Game":{"Level":{"Value":)" + std::to_string(n % 5) + R"(},"Coins":{"Value":)" + std::to_string(n) +
         R"(}},"TutorialData":{"Passed":{"Value":[)" + passed + "]}}}";
}

}  // namespace crash_test
