// The run manager's stage-bar place and run flags, and the result triggers: the first of a run wins,
// later ones show and report nothing; key W wins on a keyboard only.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "engine/core/input.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/device/haptics.h"
#include "engine/ui/canvas_group.h"
#include "game/core/analytics_helper.h"
#include "game/core/game_manager.h"
#include "game/core/lose_manager.h"
#include "game/core/save_load_system.h"
#include "game/core/win_manager.h"
#include "game/economy/bonuses_controller.h"
#include "game/economy/coins_form.h"
#include "game/economy/score_lvl_controller.h"
#include "game/feel/taptic.h"
#include "game/player/input_system.h"
#include "game/ui/lose_ui.h"
#include "game/ui/menu_ui.h"
#include "game/ui/win_ui.h"
#include "tests/game/game_fixture.h"

using namespace engine;
using testing_support::RunFrames;

namespace {

TEST(StagePlaceTest, GroupStartAndPositionOfALevel) {
  struct Case {
    int lvl, perGroup, start;
    float coeff;
  };
  // Levels count from one, so the last level of a group still belongs to it. Level 10 in groups of
  // 5 starts at 5 and stands at 4/5 = 0.8, while level 11 opens the next group at 10 with 0. In
  // groups of 1 a level is its own group, so its place is 0.
  const Case cases[] = {{1, 5, 0, 0},    {8, 5, 5, 0.4f}, {10, 5, 5, 0.8f}, {11, 5, 10, 0},
                        {5, 5, 0, 0.8f}, {6, 5, 5, 0},    {7, 3, 6, 0},     {4, 1, 3, 0}};
  for (const Case& c : cases) {
    const StagePlace place = StagePlaceOf(c.lvl, c.perGroup);
    EXPECT_EQ(place.startLvl, c.start) << "level " << c.lvl << " of groups of " << c.perGroup;
    EXPECT_FLOAT_EQ(place.coeff, c.coeff) << "level " << c.lvl << " of groups of " << c.perGroup;
  }
}

// Taken as groups of one, level 7 starts after level 6 and stands at 0. Both zero and a negative
// size are tried, because a check for zero alone would let -2 through.
TEST(StagePlaceTest, AGroupSizeBelowOneIsTakenAsOneInsteadOfDividingByZero) {
  for (int perGroup : {0, -2}) {
    const StagePlace place = StagePlaceOf(7, perGroup);
    EXPECT_EQ(place.startLvl, 6);
    EXPECT_FALSE(std::isnan(place.coeff));
    EXPECT_EQ(place.coeff, 0);
  }
}

// Builds by hand the objects a run needs, with no level file: the touch input, the two result
// screens behind a menu, the triggers and the manager. The tests raise the touch event or call a
// trigger, then read the manager's flags, the screens' active state and the recorded analytics and
// haptics. The pointers refer to objects that live in the runtime, so one must not be used after
// its object is destroyed.
class RunTest : public GameTest {
 protected:
  RunTest() {
    Haptics::Main().SetLogging(false);
    input = &runtime.CreateObject("Input").AddComponent<InputSystem>();
    SceneObject& winObject = runtime.CreateObject("Win");
    winObject.AddComponent<CanvasGroup>();
    win = &winObject.AddComponent<WinUI>();
    winObject.SetActive(false);
    SceneObject& loseObject = runtime.CreateObject("Lose");
    loseObject.AddComponent<CanvasGroup>();
    lose = &loseObject.AddComponent<LoseUI>();
    loseObject.SetActive(false);
    MenuUI& menu = runtime.CreateObject("Menu").AddComponent<MenuUI>();
    menu.winUI = Ref<WinUI>(win);
    menu.loseUI = Ref<LoseUI>(lose);
    winTrigger = &runtime.CreateObject("WinManager").AddComponent<WinManager>();
    loseTrigger = &runtime.CreateObject("LoseManager").AddComponent<LoseManager>();
    meta = &runtime.CreateObject("Meta");
    manager = &runtime.CreateObject("GameManager").AddComponent<GameManager>();
    manager->metaObjectContainerToHide = Ref<SceneObject>(meta);
    // One frame lets the components start; by its end the manager listens for the first touch. A
    // level is then opened for analytics, since a completion or failure is reported against a
    // started level.
    RunFrames(runtime, 1);
    AnalyticsHelper::StartLevel();
  }
  // Counts over the whole test, so a second report of the same result shows up as 2.
  int Reports(ProgressionStatus status) const {
    int count = 0;
    for (const AnalyticsEvent& e : analytics->events) count += e.status == status ? 1 : 0;
    return count;
  }
  int MediumPulses() const { return Haptics::Main().Count(HapticRequest::MediumImpact); }

  Runtime runtime;
  InputSystem* input = nullptr;
  WinUI* win = nullptr;
  LoseUI* lose = nullptr;
  WinManager* winTrigger = nullptr;
  LoseManager* loseTrigger = nullptr;
  SceneObject* meta = nullptr;
  GameManager* manager = nullptr;
};

TEST_F(RunTest, TheFirstTouchStartsTheRunOnce) {
  EXPECT_FALSE(manager->isStartGame());
  EXPECT_EQ(input->OnTouch.SubscriberCount(), 1);
  input->OnTouch.Raise();
  EXPECT_TRUE(manager->isStartGame());
  EXPECT_FALSE(meta->ActiveSelf());
  EXPECT_EQ(input->OnTouch.SubscriberCount(), 0) << "later touches do not reach the manager";
  // Switched back on by hand, so a second start that ran its steps again would be seen hiding it.
  meta->SetActive(true);
  manager->CallToStartGame();
  EXPECT_TRUE(meta->ActiveSelf()) << "a second start changes nothing";
}

TEST_F(RunTest, ALoseAfterAWinShowsAndReportsNothingMore) {
  winTrigger->CallToWinGame();
  RunFrames(runtime, 1);
  loseTrigger->CallToLoseGame();
  winTrigger->CallToWinGame();
  EXPECT_TRUE(manager->isEndGame());
  EXPECT_TRUE(win->Owner().ActiveSelf());
  EXPECT_FALSE(lose->Owner().ActiveSelf());
  EXPECT_EQ(Reports(ProgressionStatus::Complete), 1);
  EXPECT_EQ(Reports(ProgressionStatus::Fail), 0);
  EXPECT_EQ(MediumPulses(), 1);
}

TEST_F(RunTest, TheLoseScreenIsShownOnceAndOneFailIsReported) {
  loseTrigger->CallToLoseGame();
  RunFrames(runtime, 30);
  EXPECT_FLOAT_EQ(lose->canvasGroup->alpha, 1);
  lose->CanvasGroupUI::Hide();  // would a second lose show it again, it would fade back in
  loseTrigger->CallToLoseGame();
  // Enough frames for the hide to finish and switch the object off, or for a repeated show to
  // leave it active.
  RunFrames(runtime, 30);
  EXPECT_FALSE(lose->Owner().ActiveSelf());
  EXPECT_EQ(Reports(ProgressionStatus::Fail), 1);
  EXPECT_FALSE(win->Owner().ActiveSelf());
}

TEST_F(RunTest, KeyWHeldOverSeveralPhysicsStepsOfAFrameWinsOnce) {
  Input::Push({InputEvent::Type::KeyDown, 0, {0, 0}, Key::W});
  // One long frame holds several fixed steps, and the key counts as held in each of them. A win
  // handled per step without an end-of-run guard would be reported and felt more than once.
  runtime.Frame(3 * Time::fixedDeltaTime);
  EXPECT_TRUE(manager->isEndGame());
  EXPECT_EQ(Reports(ProgressionStatus::Complete), 1);
  EXPECT_EQ(MediumPulses(), 1);
}

/// The results a run is handed, in order, and what must come of them.
struct ResultsCase {
  const char* name;
  std::vector<char> results;  // 'W': the W key held for a frame; 'L': a death
  bool won;
  bool lost;
};

void PrintTo(const ResultsCase& c, std::ostream* out) { *out << c.name; }

class RunResultsTest : public RunTest, public ::testing::WithParamInterface<ResultsCase> {};

TEST_P(RunResultsTest, OnlyTheFirstResultOfARunCountsInCoinsAndScreens) {
  // The analytics and the haptics hold their own events to one per run: only the coins and the
  // screens show whether the run's end let a second result through.
  store->SetString("Data", R"({"Game":{"Coins":{"Value":37}}})");
  // The coins are in the store before this system is created, because it reads the save text as it
  // starts; the run then begins with 37 coins.
  runtime.CreateObject("SaveLoad").AddComponent<SaveLoadSystem>();
  runtime.CreateObject("Coins").AddComponent<CoinsForm>();
  ScoreLvlController& score = runtime.CreateObject("Score").AddComponent<ScoreLvlController>();
  BonusesController& bonuses = runtime.CreateObject("Bonuses").AddComponent<BonusesController>();
  RunFrames(runtime, 1);
  score.IncrementScoreInLvl(4);
  bonuses.SetNewBonus(2.5f, nullptr);  // a reward of 10
  for (char result : GetParam().results) {
    if (result == 'W') {
      Input::Push({InputEvent::Type::KeyDown, 0, {0, 0}, Key::W});
      // The press gets a frame of its own before the release is queued, so a following 'W' is a
      // new press rather than the old one still held.
      runtime.Frame(Time::fixedDeltaTime);
      Input::Push({InputEvent::Type::KeyUp, 0, {0, 0}, Key::W});
    } else {
      loseTrigger->CallToLoseGame();
    }
    // Five seconds: the whole reveal and count-up of a win screen shown, and its reward paid.
    RunFrames(runtime, 300);
  }
  // A win pays 4 points times 2.5, so 37 becomes 47. A second payment in WinTwice would give 57,
  // and a payment after the death in DieThenWin would give 47 instead of 37.
  EXPECT_EQ(SLS::Data().Game.Coins.Value(), GetParam().won ? 47 : 37) << "the reward is paid once, to a win";
  EXPECT_EQ(win->Owner().ActiveSelf(), GetParam().won);
  EXPECT_EQ(lose->Owner().ActiveSelf(), GetParam().lost);
  EXPECT_EQ(Reports(ProgressionStatus::Complete), GetParam().won ? 1 : 0);
  EXPECT_EQ(Reports(ProgressionStatus::Fail), GetParam().lost ? 1 : 0);
}

// The case names become part of the test names, so they must be unique and hold just letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Results, RunResultsTest,
                         ::testing::Values(ResultsCase{"WinOnce", {'W'}, true, false},
                                           ResultsCase{"WinTwice", {'W', 'W'}, true, false},
                                           ResultsCase{"WinThenDie", {'W', 'L'}, true, false},
                                           ResultsCase{"DieThenWin", {'L', 'W'}, false, true}),
                         [](const ::testing::TestParamInfo<ResultsCase>& param) { return param.param.name; });

TEST_F(RunTest, KeyWNeverWinsOnATouchDevice) {
  Input::touchSupported = true;
  Input::Push({InputEvent::Type::KeyDown, 0, {0, 0}, Key::W});
  runtime.Frame(Time::fixedDeltaTime);
  EXPECT_FALSE(manager->isEndGame());
  EXPECT_FALSE(win->Owner().ActiveSelf());
}

TEST_F(RunTest, ANewLevelsManagerStartsPreparedWhateverThePreviousRunEndedWith) {
  loseTrigger->CallToLoseGame();
  ASSERT_TRUE(manager->isEndGame());
  GameManager& next = runtime.CreateObject("Next level's manager").AddComponent<GameManager>();
  RunFrames(runtime, 1);
  EXPECT_EQ(GameManager::Instance(), &next) << "the newest manager wins";
  EXPECT_FALSE(next.isEndGame());
  EXPECT_FALSE(next.isStartGame());
  EXPECT_EQ(input->OnTouch.SubscriberCount(), 1) << "the replaced manager left the touch event";
  // The failed level was closed in analytics and no new one was opened, so this win sets the new
  // manager's end flag without adding a report.
  winTrigger->CallToWinGame();
  EXPECT_EQ(Reports(ProgressionStatus::Complete), 0) << "no level was started again, so none completes";
  EXPECT_TRUE(next.isEndGame());
}

TEST_F(RunTest, WithoutARunManagerTheTriggersDoNothing) {
  runtime.Destroy(manager->Owner());
  // The frame lets the destruction take effect; after it the manager pointer must not be used.
  RunFrames(runtime, 1);
  winTrigger->CallToWinGame();
  loseTrigger->CallToLoseGame();
  EXPECT_FALSE(win->Owner().ActiveSelf());
  EXPECT_FALSE(lose->Owner().ActiveSelf());
  EXPECT_EQ(MediumPulses(), 0);
}

}  // namespace
