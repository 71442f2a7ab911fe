/*
 * Fades a canvas group in or out with one routine at a time, tying the object's active state to
 * the fade. Each entry point stops the running routines before it sets a new course, so the latest
 * call wins.
 */
#include "game/ui/canvas_group_ui.h"

#include "engine/core/scene_object.h"
#include "game/core/coroutine_template.h"

void CanvasGroupUI::OnCreate() { canvasGroup = engine::Ref<engine::CanvasGroup>(GetComponent<engine::CanvasGroup>()); }

float CanvasGroupUI::CurrentAlpha() const {
  const engine::CanvasGroup* group = canvasGroup.Get();
  return group ? group->alpha : 0.0f;
}

void CanvasGroupUI::SetAlpha(float alpha) {
  if (engine::CanvasGroup* group = canvasGroup.Get()) group->alpha = alpha;
}

void CanvasGroupUI::Show() {
  Owner().SetActive(true);
  // An unfinished Hide would otherwise keep lowering the alpha and deactivate the object at its
  // end.
  StopAllRoutines();
  // Starting from the current alpha avoids a jump: a Hide interrupted at 0.4 fades back up from
  // 0.4.
  CoroutineTemplate::LerpCoroutine(this, fadeTime, CurrentAlpha(), 1.0f, [this](float value) { SetAlpha(value); });
}

void CanvasGroupUI::Hide() {
  StopAllRoutines();
  CoroutineTemplate::LerpCoroutine(
      this, fadeTime, CurrentAlpha(), 0.0f, [this](float value) { SetAlpha(value); },
      [this] { Owner().SetActive(false); });
}

void CanvasGroupUI::Close() {
  StopAllRoutines();
  SetAlpha(0.0f);
  Owner().SetActive(false);
}
