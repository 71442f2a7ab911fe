// LevelUI: the level label. At every level start it shows the one-based level number and publishes it
// as CurrentLvl, from which the stage bar, the environment, the progress bar and the tutorial work.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

class GameC;

namespace Varnel::UI {

class LevelUI : public engine::Component {
 public:
  /// One-based number of the level now started; -1 until the first level starts.
  static inline int CurrentLvl = -1;

  engine::Ref<engine::Text> levelText;
  /// {0}: the one-based level number.
  std::string levelFormat = "Level {0}";
  /// The in-level restart button; a click starts the current level again. May be none.
  engine::Ref<engine::Button> restartButton;

  /// Listens to the level starts of the game (once the game is set up).
  void Init();
  /// Shows and publishes level `levelNumber` + 1 (`levelNumber` is zero-based).
  void SetLevel(int levelNumber);
  /// Starts the current level again (the restart button).
  void Restart();

  template <class F>
  void DeclareFields(F& f) {
    f("levelText", levelText);
    f("levelFormat", levelFormat);
    f("restartButton", restartButton);
  }

 protected:
  /// Waits for the game to be set up; the game controller must be registered already.
  void OnCreate() override;
  /// The scene cannot bind a click to Restart, so the label listens to its restart button.
  void OnFirstFrame() override;
  void OnDestroy() override;

 private:
  engine::Ref<GameC> subscribedGame;
  engine::Connection restartConnection;
  engine::Connection initConnection;
  engine::Connection levelStartConnection;
};

}  // namespace Varnel::UI
