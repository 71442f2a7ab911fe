#include "game/ui/menu_ui.h"

#include "game/core/coroutine_template.h"
#include "game/core/extensions.h"
#include "game/core/game_c.h"
#include "game/core/levels_controller.h"

void MenuUI::OnCreate() {
  // First wins, as the base does, but without the base's Init: that name is the set-up handler here.
  if (!instance_) instance_ = engine::Ref<MenuUI>(this);
}

void MenuUI::OnFirstFrame() {
  GameC* gameC = GameC::Instance();
  if (!gameC) return;
  initConnection = gameC->OnInitComplite.Subscribe([this] { Init(); });
}

void MenuUI::Init() {
  if (levelEndConnection.IsConnected()) return;  // a second set-up would open each screen twice
  if (GameC* gameC = GameC::Instance()) {
    levelEndConnection = gameC->OnLevelEnd.Subscribe([this](bool won) { OnLevelEnd(won); });
  }
  if (LevelsController* controller = LevelsController::Instance()) {
    loadingStartConnection = controller->OnLevelLoadingStart.Subscribe([this] { OnLevelLoadingStart(); });
    loadedConnection = controller->OnLevelLoaded.Subscribe([this] { OnLevelLoaded(); });
  }
}

void MenuUI::OnDestroy() {
  initConnection.Reset();
  levelEndConnection.Reset();
  loadingStartConnection.Reset();
  loadedConnection.Reset();
}

void MenuUI::OnLevelEnd(bool _playerWon) {
  if (_playerWon) {
    CallWin();
  } else {
    CallLose();
  }
}

void MenuUI::OnLevelLoadingStart() {
  if (engine::Button* b = restartButton.Get()) b->interactable = false;
  if (engine::UiImage* curtain = blackImage.Get()) curtain->color = Extensions::WithAlpha(curtain->color, 1.0f);
  // A screen still fading out would show over the next level once the curtain lifts.
  if (WinUI* win = winUI.Get()) win->Close();
  if (LoseUI* lose = loseUI.Get()) lose->Close();
}

void MenuUI::OnLevelLoaded() {
  if (engine::Button* b = restartButton.Get()) b->interactable = true;
  // The fade runs on the curtain itself, so it lives as long as the image does.
  if (engine::UiImage* curtain = blackImage.Get())
    CoroutineTemplate::ChangeAlpha(curtain, 0.2f, engine::Ref<engine::Graphic>(curtain), 0.0f);
}

void MenuUI::CallWin() {
  if (WinUI* win = winUI.Get()) win->Show();
}

void MenuUI::CallLose() {
  if (LoseUI* lose = loseUI.Get()) lose->Show();
}
