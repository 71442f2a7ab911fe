/*
 * Turns a level number into a place in the list and has the item there apply itself. Both entry
 * points go through GetIndexByNumber: one clamps its result, the other refuses a result outside
 * the list with a warning. With an empty list both only warn.
 */
#include "game/feel/environment_controller.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"

int EnvironmentController::GetIndexByNumber(int _number, int _countOfRepeating) const {
  (void)_countOfRepeating;
  // An empty list (or a repeat count below 1) would divide by zero.
  if (Count() == 0) return 0;
  // With 3 looks and 2 repeats, 9 gives 9 % 6 = 3, then 3 / 2 = 1; -3 gives -1, so callers must
  // check or clamp.
  return (_number % (Count() * Repeating())) / Repeating();
}

// The inner max keeps the upper bound at 0 for an empty list, as std::clamp needs ordered bounds.
int EnvironmentController::GetClampIndex(int _number) const { return std::clamp(_number, 0, std::max(Count() - 1, 0)); }

void EnvironmentController::CallSetEnvironmentByNumber(int _number) {
  if (Count() == 0) {
    engine::Log::Warning("EnvironmentController: no looks to choose from", &Owner());
    return;
  }
  SetEnvironmentByItem(environmentItemsList[static_cast<size_t>(GetClampIndex(GetIndexByNumber(_number)))].Get());
}

void EnvironmentController::CallSetEnvironmentByIndex(int _index) {
  const int index = GetIndexByNumber(_index);
  if (index < 0 || index >= Count()) {
    engine::Log::Warning("EnvironmentController: no look at index " + std::to_string(index), &Owner());
    return;
  }
  SetEnvironmentByItem(environmentItemsList[static_cast<size_t>(index)].Get());
}

void EnvironmentController::SetEnvironmentByItem(EnvironmentItem* _envItem) {
  if (_envItem) _envItem->SetEnvironmentItemAll();
}
