// FightingSuccess: the boss fight's hit counter, the number of hits landed shown as a prefixed number
// ("x7") that pops whenever it is refreshed with a count other than 0.
#pragma once

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/ui/text.h"

class FightingSuccess : public engine::Component {
 public:
  /// Animator trigger of the pop.
  static constexpr const char* animIsIncrement = "IsIncrement";

  /// The counter's visuals; hidden until the fight shows them. May be unset.
  engine::Ref<engine::SceneObject> objectcontainer;
  /// Plays the pop on every shown change; may be unset.
  engine::Ref<engine::Animator> multiTextAnimator;
  /// Shows the count; may be unset.
  engine::Ref<engine::Text> countHitsText;
  /// Put in front of the number.
  std::string prefixString = "x";

  /// Hits counted so far.
  int countOfHits() const { return countOfHits_; }

  /// Shows (true) or hides (false) the counter's visuals.
  void CallTurnOn(bool _newState);
  /// Adds _value hits and refreshes the text.
  void IncrementHits(int _value);

  template <class F>
  void DeclareFields(F& f) {
    f("objectcontainer", objectcontainer);
    f("multiTextAnimator", multiTextAnimator);
    f("countHitsText", countHitsText);
    f("prefixString", prefixString);
  }

 protected:
  void OnFirstFrame() override;

 private:
  /// The text: empty at 0, otherwise prefixString and the count, with a pop.
  void SetVisual();

  int countOfHits_ = 0;
};
