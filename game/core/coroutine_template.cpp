/*
 * Wraps common waits and interpolations in factories and hands them to a CoroutineItem that starts
 * at once. The factories hold their values and callbacks by copy, so a copied item can start the
 * same routine again. Value and alpha changes are both reduced to a function of one factor k and
 * share Interpolate, which drives it through the delay, the passes, the end callback and the
 * interval.
 */
#include "game/core/coroutine_template.h"

#include <utility>

#include "engine/core/time.h"

using engine::Routine;

CoroutineTemplate::Settings::Settings(bool invokeOnceBeforeDelay_, float delay_, bool pingPong_, bool repeat_,
                                      float interval_, std::optional<engine::Curve> curve_)
    : invokeOnceBeforeDelay(invokeOnceBeforeDelay_),
      delay(delay_),
      pingPong(pingPong_),
      repeat(repeat_),
      interval(interval_),
      curve(curve_ ? std::move(*curve_) : LinearCurve()) {}

engine::Curve CoroutineTemplate::LinearCurve() { return engine::Curve::Linear(0, 0, 1, 1); }

CoroutineItem CoroutineTemplate::DoAfterNextFrameCoroutine(engine::Component* host, std::function<void()> action) {
  return CoroutineItem(
      host,
      [action]() -> Routine {
        // The inner lambda captures nothing and takes action as a parameter: parameters are copied
        // into the coroutine frame, while captures would stay in the lambda object, which may be
        // gone when the routine resumes.
        return [](std::function<void()> act) -> Routine {
          co_await engine::NextFrame();
          act();
        }(action);
      },
      true);
}

CoroutineItem CoroutineTemplate::WaitAndDoCoroutine(engine::Component* host, float time, std::function<void()> action) {
  return CoroutineItem(
      host,
      [time, action]() -> Routine {
        return [](float seconds, std::function<void()> act) -> Routine {
          co_await engine::WaitSeconds(seconds);
          act();
        }(time, action);
      },
      true);
}

CoroutineItem CoroutineTemplate::LerpCoroutine(engine::Component* host, float time, float from, float to,
                                               std::function<void(float)> action, std::function<void()> onEnd,
                                               std::optional<Settings> settings) {
  // From 10 to 20, k = 0.5 gives 15; a curve that overshoots to 1.2 gives 22.
  auto apply = [from, to, action](float k) { action(from + (to - from) * k); };
  Settings chosen = settings ? std::move(*settings) : Settings();
  return CoroutineItem(
      host, [time, apply, onEnd, chosen]() { return Interpolate(time, apply, onEnd, chosen); }, true);
}

CoroutineItem CoroutineTemplate::ChangeAlpha(engine::Component* host, float time, engine::Ref<engine::Graphic> graphic,
                                             float to, std::function<void()> onEnd, std::optional<Settings> settings) {
  // The start colour is read once, here: later changes of red, green and blue are overwritten.
  const engine::Color start = graphic ? graphic->color : engine::Color();
  const engine::Color target(start.r, start.g, start.b, to);
  auto apply = [graphic, start, target](float k) {
    // Looked up on each call, so a graphic that goes away during the fade only ends the colour
    // writes; the routine runs on and still calls onEnd.
    if (engine::Graphic* g = graphic.Get()) {
      g->color = engine::Color(start.r + (target.r - start.r) * k, start.g + (target.g - start.g) * k,
                               start.b + (target.b - start.b) * k, start.a + (target.a - start.a) * k);
    }
  };
  Settings chosen = settings ? std::move(*settings) : Settings();
  return CoroutineItem(
      host, [time, apply, onEnd, chosen]() { return Interpolate(time, apply, onEnd, chosen); }, true);
}

Routine CoroutineTemplate::Interpolate(float time, std::function<void(float)> apply, std::function<void()> onEnd,
                                       Settings settings) {
  if (settings.delay > 0) {
    if (settings.invokeOnceBeforeDelay) apply(settings.curve.Evaluate(0));
    co_await engine::WaitSeconds(settings.delay);
  }
  for (;;) {
    float t = 0;
    // A time of 0 or less skips the loop, and with it the division by time, leaving just the end
    // value.
    while (t < time) {
      apply(settings.curve.Evaluate(t / time));
      co_await engine::NextFrame();
      t += engine::Time::deltaTime;
    }
    if (!settings.pingPong) {
      // The loop ends without applying a position of 1, so the end value is set here whatever the
      // frame lengths: with time 1 and frames of 0.4, the positions are 0, 0.4, 0.8 and 1.
      apply(settings.curve.Evaluate(1));
    } else {
      t = time;
      while (t > 0) {
        apply(settings.curve.Evaluate(t / time));
        co_await engine::NextFrame();
        t -= engine::Time::deltaTime;
      }
      apply(settings.curve.Evaluate(0));
    }
    // Called after every pass and before the interval, so a repeating routine calls it many times.
    if (onEnd) onEnd();
    co_await engine::WaitSeconds(settings.interval);
    if (!settings.repeat) break;
  }
}
