/*
 * Turns the latest scaled frame duration into text and redraws it on every GUI pass, keeping no
 * state.
 */
#include "game/qa/fps_qa.h"

#include <cmath>
#include <cstdio>

#include "engine/core/time.h"
#include "engine/ui/gui.h"

std::string FPSqa::Label(float scaledFrameSeconds) {
  const float rate = 1.0f / scaledFrameSeconds;
  // Dividing by 0.0f gives infinity, caught here before formatting; 0.02 passes and reads 50.0.
  if (!std::isfinite(rate)) return "FPS = inf";
  char digits[32];
  std::snprintf(digits, sizeof digits, "%.1f", static_cast<double>(rate));
  return std::string("FPS = ") + digits;
}

void FPSqa::OnGui() {
  engine::GuiStyle style;
  style.fontSize = 50;
  engine::Gui::Label(engine::Rect{100, 100, 300, 50}, Label(engine::Time::deltaTime), style);
}
