/*
 * Runs a timed camera tour by shifting the priorities of two cameras and then shifting them back.
 * The guarded and the unguarded request end in the same restart step, which keeps one tour routine
 * per manager at most. The level number is stored only after the tour's opening wait, so a guarded
 * request during that wait can still restart it.
 */
#include "game/tutorial/show_tutorial_manager.h"

#include "engine/core/input.h"
#include "game/ui/level_ui.h"

void ShowTutorialManager::OnFrame() {
  if (!engine::Input::touchSupported && engine::Input::GetMouseButtonDown(1)) CallToShowTutorial();
}

void ShowTutorialManager::CallToShowTutorial() {
  if (currentShowedLvlTutorial == Varnel::UI::LevelUI::CurrentLvl) {
    isShowTutorial = false;
    return;
  }
  if (isShowTutorial) CorrectStartCoroutine();
}

void ShowTutorialManager::CallToShowExit() { CorrectStartCoroutine(); }

void ShowTutorialManager::CorrectStartCoroutine() {
  // A stopped tour leaves the priorities where it left them; the new tour changes them from there.
  if (!showingTutorialCoroutine.IsEmpty()) StopRoutine(showingTutorialCoroutine);
  showingTutorialCoroutine = StartRoutine(ShowingTutorialProcedure());
}

void ShowTutorialManager::ToShowTutorialChangePriority(bool _toShow) {
  // Relative steps, so a true call and a false call cancel out: priorities 10 and 9 become 9 and
  // 10, then 10 and 9 again.
  const int step = _toShow ? 1 : -1;
  if (engine::VirtualCamera* hero = mainHeroCamera.Get()) hero->priority -= step;
  if (engine::VirtualCamera* tour = tutorialCamera.Get()) tour->priority += step;
}

engine::Routine ShowTutorialManager::ShowingTutorialProcedure() {
  // Read once, so changing the field in mid-tour does not affect this tour. With 4 the waits are
  // 0.2, 2.4 and 1.6 seconds.
  const float total = timeOfShowingTutorial;
  IsShowingTutorial = true;
  co_await engine::WaitSeconds(total * 0.05f);
  currentShowedLvlTutorial = Varnel::UI::LevelUI::CurrentLvl;
  ToShowTutorialChangePriority(true);
  co_await engine::WaitSeconds(total * 0.6f);
  ToShowTutorialChangePriority(false);
  co_await engine::WaitSeconds(total * 0.4f);
  IsShowingTutorial = false;
}
