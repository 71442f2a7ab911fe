#include "game/ui/loading_screen.h"

#include <cmath>

#include "engine/core/time.h"

int LoadingScreen::DotsAt(float time) const {
  const float steps = std::floor(std::fmod(time * dotsSpeed, 4.0f));
  // A negative speed gives a negative remainder, an endless one none at all: both show no dots.
  return std::isfinite(steps) && steps > 0 ? static_cast<int>(steps) : 0;
}

void LoadingScreen::OnFrame() {
  if (engine::Text* label = loadingLabel.Get())
    label->text = loadingText + std::string(static_cast<size_t>(DotsAt(engine::Time::time)), '.');
}

void LoadingScreen::OnLateFrame() {
  engine::Text* label = loadingLabel.Get();
  const engine::Graphic* cover = curtain.Get();
  if (label && cover) label->color.a = cover->color.a;
}
