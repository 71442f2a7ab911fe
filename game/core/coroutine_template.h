// CoroutineTemplate: starters of the game's common timed routines (do after a frame, wait and do,
// interpolate a value or a graphic's alpha). Each runs its routine on a host component at once and
// returns the started item.
#pragma once

#include <functional>
#include <optional>

#include "engine/core/curve.h"
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"
#include "game/core/coroutine_item.h"

class CoroutineTemplate {
 public:
  /// Options of an interpolation routine.
  struct Settings {
    /// Apply the value at curve position 0 once before waiting `delay`.
    bool invokeOnceBeforeDelay = false;
    /// Scaled seconds to wait before the first pass; only waited when above 0.
    float delay = 0;
    /// After the forward pass, run back to position 0.
    bool pingPong = false;
    /// Start another pass after each pass.
    bool repeat = false;
    /// Scaled seconds to wait after each pass.
    float interval = 0;
    /// Maps the normalised time of a pass to the interpolation factor.
    engine::Curve curve = LinearCurve();

    Settings() = default;
    /// A missing curve means the linear one.
    Settings(bool invokeOnceBeforeDelay_, float delay_, bool pingPong_, bool repeat_, float interval_,
             std::optional<engine::Curve> curve_);
  };

  /// A new linear curve from (0, 0) to (1, 1).
  static engine::Curve LinearCurve();

  /// Waits for the next frame, then calls action.
  static CoroutineItem DoAfterNextFrameCoroutine(engine::Component* host, std::function<void()> action);
  /// Waits `time` scaled seconds, then calls action.
  static CoroutineItem WaitAndDoCoroutine(engine::Component* host, float time, std::function<void()> action);
  /// Interpolates from..to (not clamped) over `time` scaled seconds, passing each value to action.
  static CoroutineItem LerpCoroutine(engine::Component* host, float time, float from, float to,
                                     std::function<void(float)> action, std::function<void()> onEnd = nullptr,
                                     std::optional<Settings> settings = std::nullopt);
  /// Fades the graphic's alpha to `to`; red, green and blue stay as read at the call.
  static CoroutineItem ChangeAlpha(engine::Component* host, float time, engine::Ref<engine::Graphic> graphic, float to,
                                   std::function<void()> onEnd = nullptr,
                                   std::optional<Settings> settings = std::nullopt);

 private:
  /// The shared interpolation: apply(curve(t / time)) each frame of a pass, then the end value.
  static engine::Routine Interpolate(float time, std::function<void(float)> apply, std::function<void()> onEnd,
                                     Settings settings);
};
