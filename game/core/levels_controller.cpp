#include "game/core/levels_controller.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "game/core/game_c.h"
#include "game/core/stored_numbers.h"

void LevelsController::OnCreate() {
  instance.Register(this);
  levelProvider = engine::Ref<ILevelProvider>(Owner().GetComponent<ILevelProvider>());
  if (!levelProvider) {
    engine::Log::Warning("Провайдер не выбран! Так это не работает", &Owner());
    return;
  }
  loadedConnection = levelProvider->OnLevelLoaded().Subscribe([this] { TriggerEvent(); });
}

// Subscribing waits for the first frame, so that a GameC created together with this component has
// registered itself by then.
void LevelsController::OnFirstFrame() {
  if (GameC* game = GameC::Instance()) {
    levelStartConnection = game->OnLevelStart.Subscribe([this](int level) { LoadLevel(level); });
  }
}

void LevelsController::OnDestroy() {
  levelStartConnection.Reset();
  loadedConnection.Reset();
}

int LevelsController::LevelsCount() const {
  const ILevelProvider* provider = levelProvider.Get();
  return provider ? provider->LevelsCount() : 0;
}

void LevelsController::LoadLevel(int levelNumber) {
  OnLevelLoadingStart.Raise();
  ILevelProvider* provider = levelProvider.Get();
  if (!provider) return;
  const int count = provider->LevelsCount();
  // A source without a count (the scene holds its own level) gets the number as it is. A stored
  // number below zero still names a level: the remainder is taken into 0 .. count - 1.
  provider->LoadLevel(count > 0 ? NonNegativeRemainder(levelNumber, count) : levelNumber);
}

void LevelsController::Reload() {
  OnLevelLoadingStart.Raise();
  if (ILevelProvider* provider = levelProvider.Get()) provider->Reload();
}

void LevelsController::TriggerEvent() { OnLevelLoaded.Raise(); }
