// MenuUI: the UI hub of the main scene. It opens the win and lose screens (for the result triggers
// and for GameC's OnLevelEnd) and covers level loading with a black curtain.
#pragma once

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "game/core/singletons.h"
#include "game/ui/level_ui.h"
#include "game/ui/lose_ui.h"
#include "game/ui/win_ui.h"

class GameC;
class LevelsController;

// The hub's public Init() is the handler of GameC's OnInitComplite, not the singleton base's creation
// set-up: MenuUI registers itself in its own creation hook without calling Init, and its first-frame
// hook subscribes Init instead of running the base's InitStart. Init still overrides the base's
// virtual (same signature), but the base path that would call it is replaced, so it runs only when
// the game is set up.
class MenuUI : public MonoSingletoneBehaviour<MenuUI> {
 public:
  /// Scene references that the hub's operations do not use.
  engine::Ref<engine::Component> settingsUI;
  engine::Ref<WinUI> winUI;
  engine::Ref<LoseUI> loseUI;
  engine::Ref<Varnel::UI::LevelUI> levelUI;
  engine::Ref<engine::SceneObject> coinsUI;
  /// The loading curtain.
  engine::Ref<engine::UiImage> blackImage;
  /// The in-level restart button.
  engine::Ref<engine::Button> restartButton;

  /// Subscribes the level-end, loading-start and loaded handlers (once the game is set up).
  void Init() override;
  /// Opens the win screen when _playerWon, otherwise the lose screen.
  void OnLevelEnd(bool _playerWon);
  /// Disables the restart button, makes the curtain opaque and closes the result screens under it, at
  /// once: the level they belong to is going.
  void OnLevelLoadingStart();
  /// Enables the restart button and fades the curtain out over 0.2 scaled seconds.
  void OnLevelLoaded();
  void CallWin();
  void CallLose();
  WinUI* GetWinUi() const { return winUI.Get(); }
  /// Whether Init has subscribed the level handlers.
  bool IsListening() const { return levelEndConnection.IsConnected(); }

  template <class F>
  void DeclareFields(F& f) {
    f("settingsUI", settingsUI);
    f("winUI", winUI);
    f("loseUI", loseUI);
    f("levelUI", levelUI);
    f("coinsUI", coinsUI);
    f("blackImage", blackImage);
    f("restartButton", restartButton);
  }

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnDestroy() override;

 private:
  engine::Connection initConnection;
  engine::Connection levelEndConnection;
  engine::Connection loadingStartConnection;
  engine::Connection loadedConnection;
};
