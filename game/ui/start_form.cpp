/*
 * Switches the panel on at initialisation, then on show writes the level number and schedules the
 * hiding.
 */
#include "game/ui/start_form.h"

#include <string>

#include "game/core/coroutine_template.h"
#include "game/core/save_load_system.h"

void StartForm::InitInternal() {
  if (engine::SceneObject* panel = levelPanel.Get()) panel->SetActive(true);
}

void StartForm::ShowInternal() {
  if (engine::Text* label = levelText.Get(); label && SaveLoadSystem::Instance())
    label->text = std::to_string(SLS::Data().Game.Level.Value());
  // The callback copies the reference and resolves it when the delay ends, so an absent panel is
  // skipped.
  engine::Ref<engine::SceneObject> panel = levelPanel;
  CoroutineTemplate::WaitAndDoCoroutine(this, textShowTime, [panel] {
    if (engine::SceneObject* object = panel.Get()) object->SetActive(false);
  });
}
