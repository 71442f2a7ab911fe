// UiScaleAnimation: the look of a screen element's animator. The "IsShow" trigger pops the element in
// from nothing past its full size and back (a counter bumps from its size instead, on its own trigger);
// while the "IsIncrementing" bool holds, the element throbs.
// A prompt can instead pop in whenever it is shown and throb for as long as it stays, and keep moving
// in real time while slow motion all but stops the game's clock.
// It plays through the scale of its object, which the UI layout applies about the element's pivot, so
// a number that counts up grows from its middle.
#pragma once

#include <string>
#include <string_view>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

class UiScaleAnimation : public engine::Component {
 public:
  /// The animator whose parameters it plays; none: the animator on the same object.
  engine::Ref<engine::Animator> animator;
  /// The trigger that starts a pop.
  std::string showTrigger = "IsShow";
  /// Scale a pop starts from: 0 grows the element out of nothing, 1 bumps it from its size.
  float showFrom = 0;
  /// Seconds of the pop-in.
  float showDuration = 0.3f;
  /// Scale at the top of the pop, before it settles at 1.
  float showOvershoot = 1.25f;
  /// Extra scale at the top of a throb (0.15: 15 percent larger).
  float pulseAmount = 0.15f;
  /// Seconds of one throb.
  float pulsePeriod = 0.24f;
  /// Seconds in which the throb swells in when the bool is set and dies away when it is cleared.
  float pulseFade = 0.08f;
  /// Pops in (as on showTrigger) every time the element is shown.
  bool popOnShow = false;
  /// Throbs for as long as the element is shown, as if the bool held.
  bool pulseWhileShown = false;
  /// Plays in real seconds rather than the game's scaled ones, so that it moves in slow motion too.
  bool realTime = false;

  static constexpr std::string_view pulseBool = "IsIncrementing";

  /// The scale the element has now: 1 at rest.
  float CurrentScale() const;
  /// One evaluation of the animator: takes its triggers and plays `deltaSeconds` of scaled time (with
  /// realTime, the frame's real seconds instead).
  void Advance(engine::Animator& played, float deltaSeconds);

  template <class F>
  void DeclareFields(F& f) {
    f("animator", animator);
    f("showTrigger", showTrigger);
    f("showFrom", showFrom);
    f("showDuration", showDuration);
    f("showOvershoot", showOvershoot);
    f("pulseAmount", pulseAmount);
    f("pulsePeriod", pulsePeriod);
    f("pulseFade", pulseFade);
    f("popOnShow", popOnShow);
    f("pulseWhileShown", pulseWhileShown);
    f("realTime", realTime);
  }

 protected:
  /// Hands the animator the controller that plays this look.
  void OnCreate() override;
  /// With popOnShow, starts the pop.
  void OnEnable() override;
  void OnDestroy() override;

 private:
  float PopScale() const;
  void ApplyScale();

  // Seconds since the last pop began; negative before the first.
  float showElapsed = -1;
  // 0 (still) to 1 (full throb), eased towards the bool.
  float pulseWeight = 0;
  float pulsePhase = 0;
  engine::Ref<engine::Animator> played;
};
