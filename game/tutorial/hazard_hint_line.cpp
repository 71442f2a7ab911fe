/*
 * Hides the label at the first frame, then the runner's first contact fills it, plays it and
 * starts the timed hide.
 */
#include "game/tutorial/hazard_hint_line.h"

#include "engine/core/scene_object.h"
#include "game/track/tag_manager.h"

void HazardHintLine::OnFirstFrame() {
  if (Varnel::UI::Tutorial_TypeText* typed = line.Get()) typed->Hide();
}

void HazardHintLine::OnTriggerContact(engine::Collider& other) {
  if (shown || other.Owner().Tag() != TagManager::PlayerControllerTag) return;
  // Set before the label is looked up, so the entry counts even without one.
  shown = true;
  Varnel::UI::Tutorial_TypeText* typed = line.Get();
  if (!typed) return;
  // The text goes in before Play because the typing animation takes its line from the label.
  if (engine::Text* label = typed->text.Get()) label->text = lineText;
  typed->Play();
  StartRoutine(HideLater());
}

engine::Routine HazardHintLine::HideLater() {
  co_await engine::WaitSeconds(showSeconds);
  if (Varnel::UI::Tutorial_TypeText* typed = line.Get()) typed->Hide();
}
