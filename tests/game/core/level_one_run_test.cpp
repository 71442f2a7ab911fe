// Level 1 as the executable loads it, from the content folder: a hit the runner's legs are too short
// for kills it, the lose screen comes up once, one fail reaches analytics, and the lose screen's button
// starts the same level again; the restart button at the top of the screen does so mid-run; a win
// reveals the reward with the shipped screen's animations; the level bar follows the run.
#include <gtest/gtest.h>

#include <string>

#include "engine/content/build_list.h"
#include "engine/core/input.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/device/haptics.h"
#include "engine/physics/physics_components.h"
#include "engine/render/render_components.h"
#include "engine/render/render_settings.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_components.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_system.h"
#include "engine/vcam/vcam_components.h"
#include "engine/vcam/vcam_system.h"
#include "game/core/game_manager.h"
#include "game/core/save_load_system.h"
#include "game/core/win_manager.h"
#include "game/economy/bonuses_controller.h"
#include "game/economy/score_lvl_controller.h"
#include "game/economy/upgrade_button_shield.h"
#include "game/feel/taptic.h"
#include "game/game_components.h"
#include "game/player/input_system.h"
#include "game/player/player_controller.h"
#include "game/ui/level_ui.h"
#include "game/ui/lose_ui.h"
#include "tests/game/shipped_game.h"
#include "tests/support/test_runtime.h"

using namespace engine;
using testing_support::RunFrames;

namespace {

class LevelOneRunTest : public ShippedGameTest {
 protected:
  LevelOneRunTest() {
    Input::touchSupported = true;
    Haptics::Main().SetLogging(false);
  }

  /// The game from its start until level 1's run manager has prepared the run; nullptr if it never does.
  GameManager* StartGame() {
    runtime.Scenes().LoadScene(0);
    return WaitForLevel(ObjectId{});
  }
  int Reports(ProgressionStatus status) const {
    int count = 0;
    for (const AnalyticsEvent& e : analytics->events) count += e.status == status ? 1 : 0;
    return count;
  }
  int MediumPulses() const { return Haptics::Main().Count(HapticRequest::MediumImpact); }
  int StoredLevel() const { return SaveLoadSystem::Instance()->Data()->Game.Level.Value(); }
};

TEST_F(LevelOneRunTest, AKillingHitShowsTheLoseScreenOnceReportsOneFailAndItsButtonRestartsTheLevel) {
  GameManager* started = StartGame();
  ASSERT_NE(started, nullptr) << "level 1 was not ready after two seconds";
  GameManager& manager = *started;
  ASSERT_EQ(manager.Owner().GetScene().Name(), "level_1");
  PlayerController* player = manager.GetPlayerController();
  ASSERT_NE(player, nullptr);
  LoseUI* lose = runtime.Find("Canvas/Lose Screen")->GetComponent<LoseUI>();
  ASSERT_NE(lose, nullptr);

  // The first touch on the play area starts the run.
  Tap({270, 480});
  ASSERT_TRUE(manager.isStartGame());
  RunFrames(runtime, 30);
  const float ranTo = player->GetTransform().Position().z;

  // At the start the legs coefficient is 0: a graze of 0.05 leaves it above the -0.1 threshold, a
  // wall's 0.2 takes it below.
  EXPECT_FALSE(player->CallCheckToDie(0.05f));
  EXPECT_TRUE(player->IsInAlive());
  EXPECT_FALSE(lose->Owner().ActiveSelf());
  EXPECT_EQ(Reports(ProgressionStatus::Fail), 0);

  ASSERT_TRUE(player->CallCheckToDie(0.2f));
  EXPECT_FALSE(player->IsInAlive());
  EXPECT_TRUE(manager.isEndGame());
  EXPECT_EQ(Reports(ProgressionStatus::Fail), 1);
  EXPECT_EQ(MediumPulses(), 1);
  // The fall is watched for a second before the screen covers it.
  RunFrames(runtime, 55);
  EXPECT_FALSE(lose->Owner().ActiveSelf());
  RunFrames(runtime, 10);
  EXPECT_TRUE(lose->Owner().ActiveSelf());
  RunFrames(runtime, 30);
  EXPECT_FLOAT_EQ(lose->canvasGroup->alpha, 1);
  // (The body eases out of its last stride, half a unit in all.)
  EXPECT_NEAR(player->GetTransform().Position().z, ranTo, 0.55f) << "the dead runner stops";

  // A second lethal hit on the dead runner: were the lose screen opened again, it would fade back in.
  lose->CanvasGroupUI::Hide();
  EXPECT_TRUE(player->CallCheckToDie(0.2f));
  RunFrames(runtime, 90);
  EXPECT_FALSE(lose->Owner().ActiveSelf()) << "the lose screen is shown once per run";
  EXPECT_EQ(Reports(ProgressionStatus::Fail), 1);
  EXPECT_EQ(Reports(ProgressionStatus::Complete), 0);
  EXPECT_EQ(MediumPulses(), 1);

  // Up again, its button (at the bottom middle of the screen) restarts the level.
  lose->Show();
  RunFrames(runtime, 30);
  Button* restart = runtime.Find("Canvas/Lose Screen/Restart")->GetComponent<Button>();
  ASSERT_NE(restart, nullptr);
  ASSERT_TRUE(restart->IsInteractable());
  const Vector2 at = restart->Owner().GetComponent<RectTransform>()->ScreenPosition();
  EXPECT_NEAR(at.x, 270, 1);
  EXPECT_NEAR(at.y, 160, 1);
  const size_t startsBefore = static_cast<size_t>(Reports(ProgressionStatus::Start));
  Tap(at);
  EXPECT_FALSE(restart->interactable) << "one press restarts once";

  GameManager* restarted = WaitForLevel(manager.Id());
  ASSERT_NE(restarted, nullptr) << "no level was started again";
  GameManager& again = *restarted;
  EXPECT_EQ(again.Owner().GetScene().Name(), "level_1") << "the same level";
  EXPECT_EQ(StoredLevel(), 0);
  EXPECT_EQ(Varnel::UI::LevelUI::CurrentLvl, 1);
  EXPECT_FALSE(again.isEndGame());
  EXPECT_FALSE(again.isStartGame());
  ASSERT_EQ(static_cast<size_t>(Reports(ProgressionStatus::Start)), startsBefore + 1);
  EXPECT_EQ(analytics->events.back().status, ProgressionStatus::Start);
  EXPECT_EQ(analytics->events.back().progression02, "Level_1") << "a failed level keeps its analytics number";
  RunFrames(runtime, 30);
  EXPECT_FALSE(lose->Owner().ActiveSelf());
  ASSERT_NE(again.GetPlayerController(), nullptr);
  EXPECT_TRUE(again.GetPlayerController()->IsInAlive());

  // The new run starts on a touch and can be lost again.
  Tap({270, 480});
  EXPECT_TRUE(again.isStartGame());
  EXPECT_TRUE(again.GetPlayerController()->CallCheckToDie(0.2f));
  EXPECT_EQ(Reports(ProgressionStatus::Fail), 2);
  RunFrames(runtime, 65);
  EXPECT_TRUE(lose->Owner().ActiveSelf());
}

TEST_F(LevelOneRunTest, ARestartWhileTheFallIsWatchedLeavesTheNewRunWithoutTheLoseScreen) {
  GameManager* started = StartGame();
  ASSERT_NE(started, nullptr) << "level 1 was not ready after two seconds";
  Tap({270, 480});
  RunFrames(runtime, 30);
  ASSERT_TRUE(started->GetPlayerController()->CallCheckToDie(0.2f));
  RunFrames(runtime, 20);
  const SceneObject& lose = *runtime.Find("Canvas/Lose Screen");
  ASSERT_FALSE(lose.ActiveSelf());
  Tap(runtime.Find("Canvas/Restart Button")->GetComponent<RectTransform>()->WorldRect().Center());
  GameManager* again = WaitForLevel(started->Id());
  ASSERT_NE(again, nullptr) << "no level was started again";
  RunFrames(runtime, 120);
  EXPECT_FALSE(lose.ActiveSelf()) << "the lost run's screen does not cover the new run";
  EXPECT_FALSE(again->isEndGame());
}

TEST_F(LevelOneRunTest, TheRestartButtonStartsTheLevelAgainMidRunAndRestsWhileItLoads) {
  runtime.Scenes().LoadScene(0);
  RunFrames(runtime, 1);
  Button* restart = runtime.Find("Canvas/Restart Button")->GetComponent<Button>();
  ASSERT_NE(restart, nullptr);
  EXPECT_FALSE(restart->IsInteractable()) << "no restart before the first level is there";
  GameManager* started = WaitForLevel(ObjectId{});
  ASSERT_NE(started, nullptr) << "level 1 was not ready after two seconds";
  const ObjectId first = started->Id();
  Tap({270, 480});
  ASSERT_TRUE(started->isStartGame());
  RunFrames(runtime, 30);
  ASSERT_TRUE(restart->IsInteractable());
  const size_t events = analytics->events.size();
  Input::Push({InputEvent::Type::TouchDown, 0, restart->Owner().GetComponent<RectTransform>()->WorldRect().Center(),
               Key::None});
  runtime.Frame(testing_support::kFrame);
  ASSERT_EQ(analytics->events.size(), events) << "a press alone restarts nothing";
  Input::Push(
      {InputEvent::Type::TouchUp, 0, restart->Owner().GetComponent<RectTransform>()->WorldRect().Center(), Key::None});
  runtime.Frame(testing_support::kFrame);
  ASSERT_EQ(analytics->events.size(), events + 1);
  EXPECT_EQ(analytics->events.back().status, ProgressionStatus::Start) << "an abandoned run reports no fail";
  EXPECT_EQ(analytics->events.back().progression02, "Level_1");
  EXPECT_FALSE(restart->interactable) << "still while the level loads";

  GameManager* again = WaitForLevel(first);
  ASSERT_NE(again, nullptr) << "no level was started again";
  EXPECT_EQ(again->Owner().GetScene().Name(), "level_1");
  EXPECT_EQ(StoredLevel(), 0);
  EXPECT_FALSE(again->isStartGame()) << "the new run waits for its first touch";
  RunFrames(runtime, 10);
  EXPECT_TRUE(restart->interactable) << "pressable again once the level is loaded";
  EXPECT_EQ(runtime.Scenes().SceneCount(), 2) << "the main scene and one level";
}

TEST_F(LevelOneRunTest, TheWinScreenPopsEachNumberInThrobsTheRewardWhileItCountsAndTheButtonBreathes) {
  ASSERT_NE(StartGame(), nullptr) << "level 1 was not ready after two seconds";
  Tap({270, 480});
  ASSERT_NE(ScoreLvlController::Instance(), nullptr) << "level 1 keeps its score";
  ScoreLvlController::Instance()->ScoreInLvl = 9;
  BonusesController& bonuses = runtime.CreateObject("Bonuses").AddComponent<BonusesController>();
  bonuses.SetNewBonus(1.5f, nullptr);
  const int coinsBefore = SaveLoadSystem::Instance()->Data()->Game.Coins.Value();

  struct Element {
    const char* path;
    std::string firstText;  // the first text it showed
    float scaleThen = -1;   // its scale on that frame
    float highest = 0;
    float highestWhileCounting = 0;
  };
  Element elements[] = {
      {"Canvas/Win Screen/Score", {}}, {"Canvas/Win Screen/Multiplier", {}}, {"Canvas/Win Screen/Total", {}}};
  SceneObject* button = runtime.Find("Canvas/Win Screen/Continue");
  ASSERT_NE(button, nullptr);
  runtime.Find("Result Triggers")->GetComponent<WinManager>()->CallToWinGame();
  int frames = 0;
  for (; frames < 400 && !button->ActiveSelf(); ++frames) {
    RunFrames(runtime, 1);
    for (Element& e : elements) {
      SceneObject& object = *runtime.Find(e.path);
      const std::string& text = object.GetComponent<Text>()->text;
      const float scale = object.GetTransform().LocalScale().x;
      if (e.firstText.empty() && !text.empty()) {
        e.firstText = text;
        e.scaleThen = scale;
      }
      if (!text.empty()) e.highest = std::max(e.highest, scale);
      if (!text.empty() && text != "0" && text != "14")
        e.highestWhileCounting = std::max(e.highestWhileCounting, scale);
    }
  }
  ASSERT_TRUE(button->ActiveSelf()) << "the reveal never ended";
  EXPECT_EQ(SaveLoadSystem::Instance()->Data()->Game.Coins.Value(), coinsBefore + 14) << "9 x 1.5 = 13.5 rounds to 14";
  for (const Element& e : elements) {
    SCOPED_TRACE(e.path);
    EXPECT_EQ(e.scaleThen, 0) << "each number appears from nothing";
    EXPECT_GT(e.highest, 1.15f) << "and pops past its size";
    EXPECT_EQ(runtime.Find(e.path)->GetTransform().LocalScale().x, 1) << "then rests at its size";
  }
  EXPECT_EQ(elements[0].firstText, "9");
  EXPECT_EQ(elements[1].firstText, "1.5x");
  EXPECT_EQ(elements[2].firstText, "0");
  EXPECT_GT(elements[2].highestWhileCounting, 1.03f) << "the reward throbs while it counts";
  EXPECT_EQ(runtime.Find("Canvas/Win Screen/Total")->GetComponent<Text>()->text, "14");

  float low = 10, high = 0;
  for (int i = 0; i < 90; ++i) {
    RunFrames(runtime, 1);
    low = std::min(low, button->GetTransform().LocalScale().x);
    high = std::max(high, button->GetTransform().LocalScale().x);
  }
  EXPECT_GE(low, 1);
  EXPECT_GT(high, 1.03f) << "the continue button breathes once it is there";
  bonuses.Init();  // the multiplier is program-wide
}

}  // namespace

// The level bar is fed every physics step and eases towards the runner's share of the way from the
// start marker to the finish, so it follows the run closely and only ever rises while running on.
TEST_F(LevelOneRunTest, TheLevelBarRisesWithTheRunnersWayToTheFinish) {
  GameManager* started = StartGame();
  ASSERT_NE(started, nullptr) << "level 1 was not ready after two seconds";
  GameManager& manager = *started;
  PlayerController* player = manager.GetPlayerController();
  ASSERT_NE(player, nullptr);
  ASSERT_NE(manager.GetStartPoint(), nullptr);
  ASSERT_NE(manager.GetEndPoint(), nullptr);
  const float startZ = manager.GetStartPoint()->Position().z;
  const float endZ = manager.GetEndPoint()->Position().z;
  ASSERT_GT(endZ, startZ);
  SceneObject* fillObject = runtime.Find("Canvas/Level Progress/Bar/Fill");
  ASSERT_NE(fillObject, nullptr);
  const UiImage* fill = fillObject->GetComponent<UiImage>();
  ASSERT_NE(fill, nullptr);

  Tap({270, 480});
  ASSERT_TRUE(manager.isStartGame());
  float previous = fill->fillAmount;
  for (int second = 1; second <= 4; ++second) {
    RunFrames(runtime, 60);
    const float share = (player->GetTransform().Position().z - startZ) / (endZ - startZ);
    EXPECT_GT(fill->fillAmount, previous) << "after " << second << " s of running";
    EXPECT_NEAR(fill->fillAmount, share, 0.03f) << "after " << second << " s of running";
    previous = fill->fillAmount;
  }
}
