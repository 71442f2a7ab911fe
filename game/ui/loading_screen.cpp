#include "game/ui/loading_screen.h"

#include <cmath>
#include <string>
#include <string_view>

#include "engine/core/time.h"

int LoadingScreen::DotsAt(float time) const {
  const float steps = std::floor(std::fmod(time * dotsSpeed, 4.0f));
  // A negative speed gives a negative remainder, an endless one none at all: both show no dots.
  return std::isfinite(steps) && steps > 0 ? static_cast<int>(steps) : 0;
}

void LoadingScreen::OnFrame() {
  engine::Text* label = loadingLabel.Get();
  if (!label) return;
  // The label changes a few times a second: a frame whose label already reads right makes no text.
  const size_t dots = static_cast<size_t>(DotsAt(engine::Time::time));
  const std::string_view shown = label->text;
  if (shown.size() == loadingText.size() + dots && shown.starts_with(loadingText) &&
      shown.find_first_not_of('.', loadingText.size()) == std::string_view::npos)
    return;
  label->text = loadingText + std::string(dots, '.');
}

void LoadingScreen::OnLateFrame() {
  engine::Text* label = loadingLabel.Get();
  const engine::Graphic* cover = curtain.Get();
  if (label && cover) label->color.a = cover->color.a;
}
