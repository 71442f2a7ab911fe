/*
 * Measures the frame rate with a routine that counts one window of frames and then starts its own
 * successor.
 */
#include "game/qa/fps_counter.h"

#include <string>

#include "engine/core/time.h"

void FPSCounter::OnEnable() {
  if (engine::Text* label = counterText.Get()) label->text.clear();
  StartRoutine(Count());
}

engine::Routine FPSCounter::Count() {
  int count = 0;
  float elapsed = 0;
  do {
    co_await engine::NextFrame();
    ++count;
    // Frames of 0.3 end the loop at 1.2, showing 4.
    elapsed += engine::Time::deltaTime;
  } while (elapsed < 1);
  if (engine::Text* label = counterText.Get()) label->text = std::to_string(count);
  StartRoutine(Count());
}
