// ShowTutorialManager: a short camera tour once per level. It raises the tutorial camera over the hero
// camera for a share of its showing time, then returns to the hero camera. Scene bindings start it;
// on a desktop the secondary mouse button does too.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/vcam/virtual_camera.h"

class ShowTutorialManager : public engine::Component {
 public:
  /// The one-based level number (LevelUI::CurrentLvl) the tour was last shown for, for every manager
  /// of the application's run; -1 before any.
  static inline int currentShowedLvlTutorial = -1;

  /// The tour may still be shown in this level.
  bool isShowTutorial = true;
  /// Scaled seconds of the whole tour.
  float timeOfShowingTutorial = 4;
  /// True while a tour runs.
  bool IsShowingTutorial = false;
  engine::Ref<engine::VirtualCamera> mainHeroCamera;
  engine::Ref<engine::VirtualCamera> tutorialCamera;

  /// Tours unless this level's number has had its tour (which also clears isShowTutorial).
  void CallToShowTutorial();
  /// Tours whatever the guards say.
  void CallToShowExit();

  template <class F>
  void DeclareFields(F& f) {
    f("isShowTutorial", isShowTutorial);
    f("timeOfShowingTutorial", timeOfShowingTutorial);
    f("mainHeroCamera", mainHeroCamera);
    f("tutorialCamera", tutorialCamera);
  }

 protected:
  void OnCreate() override { IsShowingTutorial = false; }
  /// The development shortcut: the secondary mouse button, never on a touch device.
  void OnFrame() override;

 private:
  /// Stops the tour started before, if any, and starts a new one.
  void CorrectStartCoroutine();
  /// True: hero camera one lower, tutorial camera one higher; false: the reverse.
  void ToShowTutorialChangePriority(bool _toShow);
  engine::Routine ShowingTutorialProcedure();

  engine::RoutineHandle showingTutorialCoroutine;
};
