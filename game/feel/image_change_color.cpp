/*
 * Fades a UI image's colour with routines that advance on physics steps. The two public calls
 * cancel what is running and start from the colour shown, so an interrupted fade continues without
 * a jump. The flash routine only schedules: it starts two SmoothChangeColor routines, and those
 * write the image.
 */
#include "game/feel/image_change_color.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/log.h"

namespace {

engine::Color LerpColor(const engine::Color& a, const engine::Color& b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The engine's text form of a colour: RGBA(1.000, 0.000, 0.000, 1.000).
std::string ColorText(const engine::Color& c) {
  char text[96];
  std::snprintf(text, sizeof text, "RGBA(%.3f, %.3f, %.3f, %.3f)", c.r, c.g, c.b, c.a);
  return text;
}

}  // namespace

engine::Color ImageChangeColor::CurrentColor() const {
  const engine::UiImage* image = currentImage.Get();
  // Without an image the resting colour stands in, so Init then leaves defaultColor unchanged.
  return image ? image->color : defaultColor;
}

void ImageChangeColor::Init() { defaultColor = CurrentColor(); }

void ImageChangeColor::CallToChangeColorAndRechangeBack() {
  StopAllRoutines();
  StartRoutine(SmoothChangeAndChangeBackColor(CurrentColor(), targetColor));
}

void ImageChangeColor::CallToChangeColor() {
  // This also cancels a flash still waiting to start its return fade, which would otherwise pull
  // the image back to defaultColor.
  StopAllRoutines();
  StartRoutine(SmoothChangeColor(CurrentColor(), targetColor));
}

engine::Routine ImageChangeColor::SmoothChangeAndChangeBackColor(engine::Color _startColor, engine::Color _endColor) {
  // Both fades run on this component, beside this routine, so that a new flash stops them all.
  StartRoutine(SmoothChangeColor(_startColor, _endColor));
  engine::Log::Debug("SmoothChangeColor _endColor = " + ColorText(_endColor));
  co_await engine::WaitSeconds(0.1f);
  // Same speed as the first fade but started later, so it finishes last and leaves the image on
  // defaultColor.
  StartRoutine(SmoothChangeColor(targetColor, defaultColor));
}

engine::Routine ImageChangeColor::SmoothChangeColor(engine::Color _startColor, engine::Color _endColor) {
  float f = 0;
  for (;;) {
    if (engine::UiImage* image = currentImage.Get()) image->color = LerpColor(_startColor, _endColor, f);
    co_await engine::NextPhysicsStep();
    f += speedChangeColor;
    // 83 steps give 0.996 and 84 give 1.008, so the last step writes _endColor itself rather than
    // a blend.
    if (f >= 1) {
      if (engine::UiImage* image = currentImage.Get()) image->color = _endColor;
      co_return;
    }
  }
}
