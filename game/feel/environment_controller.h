// EnvironmentController: picks the look of a level (sky and fog) from its number: consecutive levels
// share a look countOfRepeating at a time, and the list starts again after its last look.
#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "game/core/singletons.h"
#include "game/feel/environment_item.h"

class EnvironmentController : public MonoSingletoneBehaviour<EnvironmentController> {
 public:
  static constexpr int defaultCountOfRepeating = 1;

  /// The looks, in order.
  std::vector<engine::Ref<EnvironmentItem>> environmentItemsList;
  /// How many consecutive levels share one look; below 1 counts as 1.
  int countOfRepeating = defaultCountOfRepeating;

  /// Puts on the look of a zero-based level number (negative numbers get the first look).
  void CallSetEnvironmentByNumber(int _number);
  /// Puts on the look at GetIndexByNumber(_index), unclamped: out of the list, nothing changes.
  void CallSetEnvironmentByIndex(int _index);
  /// (_number mod (looks x countOfRepeating)) / countOfRepeating, both truncating, the remainder with
  /// the sign of _number. The second argument is not read: the field is used. 0 without looks.
  int GetIndexByNumber(int _number, int _countOfRepeating = defaultCountOfRepeating) const;
  /// _number clamped into the list.
  int GetClampIndex(int _number) const;
  /// Puts on the given look (nothing for none).
  void SetEnvironmentByItem(EnvironmentItem* _envItem);

  template <class F>
  void DeclareFields(F& f) {
    f("environmentItemsList", environmentItemsList);
    f("countOfRepeating", countOfRepeating);
  }

 private:
  int Count() const { return static_cast<int>(environmentItemsList.size()); }
  int Repeating() const { return countOfRepeating < 1 ? 1 : countOfRepeating; }
};
