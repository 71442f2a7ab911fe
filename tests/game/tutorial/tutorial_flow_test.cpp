// The tutorial's camera tour and its controller: one tour per level number, relative priority
// changes, the desktop shortcut; the controller hides its items, shows none, and records a passed
// tutorial once, written at once.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/input.h"
#include "engine/core/runtime.h"
#include "engine/vcam/virtual_camera.h"
#include "game/core/game_c.h"
#include "game/core/save_load_system.h"
#include "game/tutorial/show_tutorial_manager.h"
#include "game/tutorial/tutorial_controller.h"
#include "game/tutorial/tutorial_item.h"
#include "game/ui/level_ui.h"
#include "tests/game/game_fixture.h"

using namespace engine;
using testing_support::RunFrames;

namespace {

// Drives the camera tour and the tutorial controller frame by frame in small runtimes built by two
// fixtures. The tour tests read the two camera priorities as one string, so a raise, a return or a
// doubled raise shows as a different pair. A tour runs 4 s: it raises its camera after 0.2 s,
// lowers it after 2.4 s and ends after the rest. The level number is recorded with the raise,
// which is why the moment of a second call decides what it does. The controller tests follow a
// passed tutorial from the level's end into the store and back out.
class TourTest : public ::testing::Test, FreshGameState {
 protected:
  TourTest() {
    hero = &runtime.CreateObject("Hero Camera").AddComponent<VirtualCamera>();
    tour = &runtime.CreateObject("Tour Camera").AddComponent<VirtualCamera>();
    // The hero leads by exactly one, so moving each camera by one swaps their order: 10/9 becomes
    // 9/10.
    hero->priority = 10;
    tour->priority = 9;
    manager = &runtime.CreateObject("Tour").AddComponent<ShowTutorialManager>();
    manager->mainHeroCamera = hero;
    manager->tutorialCamera = tour;
    Varnel::UI::LevelUI::CurrentLvl = 3;
    RunFrames(runtime, 1);
  }
  /// Hero and tour camera priorities, "hero/tour".
  std::string Priorities() const { return std::to_string(hero->priority) + "/" + std::to_string(tour->priority); }
  // Sixty frames make a second. Adding 0.5 rounds to the nearest frame, so a product that falls
  // just below a whole number does not lose one.
  void RunSeconds(float seconds) { RunFrames(runtime, static_cast<int>(seconds * 60 + 0.5f)); }

  Runtime runtime;
  VirtualCamera* hero = nullptr;
  VirtualCamera* tour = nullptr;
  ShowTutorialManager* manager = nullptr;
};

TEST_F(TourTest, TheTourRaisesTheTourCameraForItsShareAndGivesThePrioritiesBack) {
  manager->CallToShowTutorial();
  EXPECT_TRUE(manager->IsShowingTutorial);
  RunSeconds(0.1f);  // within the first 0.2 s of T = 4 nothing has changed yet
  EXPECT_EQ(Priorities(), "10/9");
  EXPECT_EQ(ShowTutorialManager::currentShowedLvlTutorial, -1);
  RunSeconds(0.3f);
  EXPECT_EQ(Priorities(), "9/10") << "the changes are relative: each camera moves by one";
  EXPECT_EQ(ShowTutorialManager::currentShowedLvlTutorial, 3);
  RunSeconds(2.4f);  // 2.8 s: past the tour camera's 2.4 s
  EXPECT_EQ(Priorities(), "10/9");
  EXPECT_TRUE(manager->IsShowingTutorial) << "the last 1.6 s still belong to the tour";
  // Brings the total to 4.2 s, just past the tour's full length of 4 s.
  RunSeconds(1.4f);
  EXPECT_FALSE(manager->IsShowingTutorial);
}

TEST_F(TourTest, ASecondCallInTheSameLevelAfterTheRaiseShowsNoSecondTour) {
  manager->CallToShowTutorial();
  // Past the raise at 0.2 s, so level 3 is already recorded when the second call comes.
  RunSeconds(0.5f);
  manager->CallToShowTutorial();
  EXPECT_FALSE(manager->isShowTutorial);
  EXPECT_EQ(Priorities(), "9/10") << "the running tour goes on untouched";
  RunSeconds(4);
  EXPECT_EQ(Priorities(), "10/9");
  // There are two guards, this flag and the recorded level number. Setting the flag again leaves
  // the number as the one thing that can refuse the call.
  manager->isShowTutorial = true;  // even a manager allowed to tour stays put for a toured level number
  manager->CallToShowTutorial();
  RunSeconds(0.5f);
  EXPECT_EQ(Priorities(), "10/9");
  EXPECT_FALSE(manager->IsShowingTutorial);
}

TEST_F(TourTest, ANewLevelNumberToursAgainAndTheExitTourIgnoresTheGuards) {
  manager->CallToShowTutorial();
  RunSeconds(4.5f);
  Varnel::UI::LevelUI::CurrentLvl = 4;
  manager->CallToShowTutorial();
  RunSeconds(0.5f);
  EXPECT_EQ(Priorities(), "9/10");
  // Lets the second tour run out, so the exit tour starts from 10/9 again.
  RunSeconds(4);
  // Both guards now stand against a tour: the flag is off and level 4 has been recorded.
  // CallToShowExit has to get past both.
  manager->isShowTutorial = false;
  manager->CallToShowExit();
  RunSeconds(0.5f);
  EXPECT_EQ(Priorities(), "9/10");
}

TEST_F(TourTest, ATourRestartedWhileRaisedLeavesTheFirstRaiseInPlace) {
  manager->CallToShowTutorial();
  RunSeconds(0.5f);
  manager->CallToShowExit();  // the first tour stops between raising and lowering
  RunSeconds(0.5f);
  // Two raises have added up: 10/9 became 9/10 with the first tour and 8/11 with the second.
  EXPECT_EQ(Priorities(), "8/11");
  RunSeconds(4);
  // One return from 8/11 leads to 9/10 and not to 10/9, so the tour camera stays in front after
  // the tour has ended.
  EXPECT_EQ(Priorities(), "9/10") << "only the second tour gave its raise back";
}

TEST_F(TourTest, ARestartBeforeTheRaiseMakesOneTour) {
  manager->CallToShowTutorial();
  RunSeconds(0.1f);
  manager->CallToShowTutorial();  // no level number recorded yet: the tour starts over
  // Long enough for both raises to have happened if the first tour had kept running, which would
  // read 8/11.
  RunSeconds(0.5f);
  EXPECT_EQ(Priorities(), "9/10");
}

TEST_F(TourTest, TheSecondaryMouseButtonToursOnADesktopOnly) {
  struct Case {
    bool touchDevice;
    const char* expected;
  };
  // The touch device comes first because it must change nothing and so leaves 10/9 for the desktop
  // case. The other way round, the raised tour would carry over.
  for (const Case& c : {Case{true, "10/9"}, Case{false, "9/10"}}) {
    Input::touchSupported = c.touchDevice;
    Input::Push({InputEvent::Type::PointerDown, 1, {10, 10}});
    RunSeconds(0.5f);
    EXPECT_EQ(Priorities(), c.expected) << (c.touchDevice ? "touch device" : "desktop");
    // The button is released so that the next round's press counts as a new one.
    Input::Push({InputEvent::Type::PointerUp, 1, {10, 10}});
    RunFrames(runtime, 1);
  }
  // The setting is shared beyond this test, so it is put back for those that follow.
  Input::touchSupported = false;
}

class TutorialControllerTest : public GameTest {
 protected:
  TutorialControllerTest() {
    save = &runtime.CreateObject("Save").AddComponent<SaveLoadSystem>();
    // Long compared with the few frames these tests run, so a write that waited for the delay
    // could not pass for an immediate one.
    save->saveDelay = 10;
    game = &runtime.CreateObject("Game").AddComponent<GameC>();
    SceneObject& holder = runtime.CreateObject("Tutorial");
    controller = &holder.AddComponent<Varnel::UI::TutorialController>();
    for (const char* name : {"Hold", "Swipe"}) {
      SceneObject& item = runtime.CreateObject(name, nullptr);
      item.GetTransform().SetParent(&holder.GetTransform());
      controller->tutorialItems.emplace_back(&item.AddComponent<Varnel::UI::TutorialItem>());
    }
    // The items start out active; this first frame gives the controller the chance to hide them.
    RunFrames(runtime, 1);
  }
  Runtime runtime;
  SaveLoadSystem* save = nullptr;
  GameC* game = nullptr;
  Varnel::UI::TutorialController* controller = nullptr;
};

TEST_F(TutorialControllerTest, ItHidesItsItemsAndShowsNoneAtTheLevelStart) {
  for (const auto& item : controller->tutorialItems) EXPECT_FALSE(item->Owner().ActiveSelf());
  // Raised directly on the event, without going through a level, and followed by a few frames in
  // case an item were shown late.
  game->OnLevelStart.Raise(0);
  RunFrames(runtime, 5);
  for (const auto& item : controller->tutorialItems) EXPECT_FALSE(item->Owner().ActiveSelf());
}

TEST_F(TutorialControllerTest, ALevelEndRecordsZeroOnceAndWritesAtOnce) {
  save->Save();  // a write now starts a 10 s cool-down that a plain request would wait for
  // Taken after the save above, so the checks count only what the level's end writes.
  const int writes = save->WriteCount();
  game->LevelEnd(true);
  EXPECT_EQ(save->WriteCount(), writes + 1) << "the pass is written without waiting for the cool-down";
  EXPECT_EQ(SLS::Data().TutorialData.Passed.Value(), std::vector<int>{0});
  // A second level end must add neither another 0 to the list nor another write.
  game->LevelEnd(false);
  EXPECT_EQ(SLS::Data().TutorialData.Passed.Value(), std::vector<int>{0}) << "the controller has left the event";
  EXPECT_EQ(save->WriteCount(), writes + 1);
  // What was written is what the next run of the application reads.
  ReopenStore();
  // A second runtime with its own save system stands in for the restarted application. It can know
  // the value only from the reopened store.
  Runtime next;
  SaveLoadSystem& reread = next.CreateObject("Save").AddComponent<SaveLoadSystem>();
  EXPECT_EQ(reread.Data()->TutorialData.Passed.Value(), std::vector<int>{0});
}

}  // namespace
