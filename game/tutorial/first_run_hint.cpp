#include "game/tutorial/first_run_hint.h"

#include <cmath>

#include "game/core/game_manager.h"
#include "game/core/save_load_system.h"
#include "game/player/input_system.h"

namespace {

void HideItem(const engine::Ref<Varnel::UI::TutorialItem>& item) {
  if (Varnel::UI::TutorialItem* shown = item.Get()) shown->Hide();
}

}  // namespace

void FirstRunHint::OnFirstFrame() {
  HideItem(tapPrompt);
  HideItem(dragHint);
  SaveLoadSystem* save = SaveLoadSystem::Instance();
  InputSystem* input = InputSystem::Instance();
  // Without a save there is nowhere to remember the lesson, and without the play area nothing to learn.
  if (!save || !save->Data() || !input || save->Data()->Game.TutorialShown.Value()) {
    tapped = dragged = true;
    return;
  }
  if (Varnel::UI::TutorialItem* prompt = tapPrompt.Get()) prompt->Play();
  touchConnection = input->OnTouch.Subscribe([this] { Touched(); });
  dragConnection = input->OnDragAction.Subscribe([this](engine::Vector2 delta) { Dragged(delta); });
}

// The play area outlives the level: a destroyed hint leaves its events at once.
void FirstRunHint::OnDestroy() {
  touchConnection.Reset();
  dragConnection.Reset();
}

void FirstRunHint::Touched() {
  if (tapped) return;
  tapped = true;
  HideItem(tapPrompt);
  StartRoutine(ShowDragHintWhenRunning());
}

engine::Routine FirstRunHint::ShowDragHintWhenRunning() {
  // The run manager starts the run on the same touch, maybe after this hint has heard it.
  co_await engine::WaitUntil([] {
    GameManager* run = GameManager::Instance();
    return !run || run->isStartGame();
  });
  if (dragged) co_return;
  if (Varnel::UI::TutorialItem* hint = dragHint.Get()) hint->Play();
}

void FirstRunHint::Dragged(const engine::Vector2& delta) {
  if (dragged || !tapped) return;
  InputSystem* input = InputSystem::Instance();
  const float reference = input ? input->FilterVectorByResolution(delta).x : delta.x;
  sideways += std::fabs(reference);
  if (sideways < dragDistance) return;
  dragged = true;
  HideItem(dragHint);
  Passed();
}

void FirstRunHint::Passed() {
  touchConnection.Reset();
  dragConnection.Reset();
  if (SaveLoadSystem* save = SaveLoadSystem::Instance(); save && save->Data())
    save->Data()->Game.TutorialShown.SetValue(true);
}
