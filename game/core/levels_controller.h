// LevelsController: turns each level start into the loading of a level through the level source on
// the same scene object, announcing the start of the loading and its end.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "game/core/level_provider.h"
#include "game/core/singletons.h"

class LevelsController : public engine::Component {
 public:
  static LevelsController* Instance() { return instance.Get(); }

  /// Raised before every load request reaches the source.
  engine::Event<> OnLevelLoadingStart;
  /// Raised when the source reports its level loaded.
  engine::Event<> OnLevelLoaded;

  /// The source's level count, 0 without a source.
  int LevelsCount() const;

  template <class F>
  void DeclareFields(F&) {}

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnDestroy() override;

 private:
  void LoadLevel(int levelNumber);
  void Reload();
  void TriggerEvent();

  static inline FirstWinsInstance<LevelsController> instance;
  engine::Ref<ILevelProvider> levelProvider;
  engine::Connection levelStartConnection;
  engine::Connection loadedConnection;
};
