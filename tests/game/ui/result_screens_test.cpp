// The win screen's reward (rounded halves to even), its reveal and count-up, the coins it adds at the
// end; the fades of the result screens; the hub choosing the screen of a level end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/core/game_c.h"
#include "game/core/save_load_system.h"
#include "game/economy/bonuses_controller.h"
#include "game/economy/coins_form.h"
#include "game/economy/score_lvl_controller.h"
#include "game/ui/lose_ui.h"
#include "game/ui/menu_ui.h"
#include "game/ui/win_ui.h"
#include "tests/game/game_fixture.h"

using namespace engine;
using testing_support::RunFrames;

namespace {

// Checks the reward arithmetic on its own, then the win and lose screens and the hub that opens
// them, in a scene built in code. A level end goes to the hub, which shows one of the two screens;
// the win screen multiplies the level's score by the bonus, counts the result up, and only then
// adds it to the saved coins and offers its button. Fades and reveals advance with physics steps,
// so the tests step by hand and look at the state in between. The saved coins start at 100, which
// makes any payment visible.
TEST(RewardTest, RoundsHalvesToTheEvenNeighbour) {
  struct Case {
    float value;
    int rounded;
  };
  // Halves go both ways, 2.5 down to 2 and 3.5 up to 4, so rounding every half up would fail at
  // 2.5. Values that are not halves go to the nearest whole number.
  const Case cases[] = {{10.5f, 10}, {13.5f, 14}, {2.5f, 2}, {3.5f, 4}, {0.5f, 0}, {7.4f, 7}, {7.6f, 8}, {0, 0}};
  for (const Case& c : cases) EXPECT_EQ(RoundHalfToEven(c.value), c.rounded) << c.value;
}

TEST(RewardTest, TheCountUpShowsTriangularNumbersThenTheTarget) {
  // The running sums 1, 1 + 2, 1 + 2 + 3 and so on stop at the first one that reaches the target,
  // and the target follows. For 8 the count therefore overshoots to 10 and comes back; for 10 the
  // last sum equals the target, which then appears twice.
  EXPECT_EQ(CountUpValues(8), (std::vector<int>{1, 3, 6, 10, 8}));
  EXPECT_EQ(CountUpValues(10), (std::vector<int>{1, 3, 6, 10, 10}));
  EXPECT_EQ(CountUpValues(1), (std::vector<int>{1, 1}));
  EXPECT_EQ(CountUpValues(0), (std::vector<int>{0})) << "no count-up for no reward";
}

// Every reference the screens and the hub use is set by hand here, so a component that gains a new
// one may need it wired in this constructor too.
class ResultScreensTest : public GameTest {
 protected:
  ResultScreensTest() {
    // Has to be in the store before the save system is created, so that the game begins with these
    // 100 coins.
    store->SetString("Data", R"({"Game": {"Coins": {"Value": 100}}})");
    runtime.CreateObject("SaveLoad").AddComponent<SaveLoadSystem>();
    game = &runtime.CreateObject("Game").AddComponent<GameC>();
    score = &runtime.CreateObject("Score").AddComponent<ScoreLvlController>();
    SceneObject& coinsObject = runtime.CreateObject("Coins");
    coinsObject.AddComponent<Text>();
    coins = &coinsObject.AddComponent<CoinsForm>();
    bonuses = &runtime.CreateObject("Bonuses").AddComponent<BonusesController>();

    SceneObject& winObject = runtime.CreateObject("Win");
    group = &winObject.AddComponent<CanvasGroup>();
    group->alpha = 0;
    win = &winObject.AddComponent<WinUI>();
    SceneObject& buttonObject = runtime.CreateObject("Continue");
    buttonObject.GetTransform().SetParent(&winObject.GetTransform());
    button = &buttonObject.AddComponent<Button>();
    win->button = Ref<Button>(button);
    total = &runtime.CreateObject("Total").AddComponent<Text>();
    multiplier = &runtime.CreateObject("Multiplier").AddComponent<Text>();
    win->totalText = Ref<Text>(total);
    win->multiplierBonusText = Ref<Text>(multiplier);
    // Both screens start inactive and transparent, so an active one later means that something
    // opened it.
    winObject.SetActive(false);

    SceneObject& loseObject = runtime.CreateObject("Lose");
    loseObject.AddComponent<CanvasGroup>().alpha = 0;
    lose = &loseObject.AddComponent<LoseUI>();
    loseObject.SetActive(false);

    menu = &runtime.CreateObject("Menu").AddComponent<MenuUI>();
    menu->winUI = Ref<WinUI>(win);
    menu->loseUI = Ref<LoseUI>(lose);
    // Exactly one frame: the game reports the end of its set-up a frame later, and the test of the
    // hub's listening needs the moment before that.
    RunFrames(runtime, 1);
  }
  // Reads the saved total, which is separate from the coins that CoinsForm counts for the level.
  int Stored() { return SLS::Data().Game.Coins.Value(); }
  /// One frame with exactly one physics step.
  void Step() { runtime.Frame(Time::fixedDeltaTime); }

  Runtime runtime;
  GameC* game = nullptr;
  ScoreLvlController* score = nullptr;
  CoinsForm* coins = nullptr;
  BonusesController* bonuses = nullptr;
  CanvasGroup* group = nullptr;
  WinUI* win = nullptr;
  Button* button = nullptr;
  Text* total = nullptr;
  Text* multiplier = nullptr;
  LoseUI* lose = nullptr;
  MenuUI* menu = nullptr;
};

TEST_F(ResultScreensTest, TheWinScreenCountsTheRewardUpAndAddsItOnlyAtTheEnd) {
  // Score and bonus must be in place before the level end, since the reward is worked out from
  // them.
  score->ScoreInLvl = 7;
  bonuses->SetNewBonus(1.5f, nullptr);
  menu->OnLevelEnd(true);
  EXPECT_TRUE(win->Owner().ActiveSelf());
  EXPECT_FALSE(lose->Owner().ActiveSelf());
  EXPECT_EQ(win->CalculateLvlRewards(), 10) << "7 x 1.5 = 10.5 rounds to the even 10";
  EXPECT_FALSE(button->Owner().ActiveSelf()) << "no way out during the reveal";
  std::vector<int> shown;
  // The button's appearance marks the end of the reveal; the limit of 200 steps keeps a reveal
  // that never ends from hanging the test.
  for (int i = 0; i < 200 && !button->Owner().ActiveSelf(); ++i) {
    Step();
    // Records a number only when it changes, so the final 10, shown once as a sum and once as the
    // target, is listed once. The empty text is ruled out first because std::stoi throws on it.
    if (!total->text.empty() && (shown.empty() || std::stoi(total->text) != shown.back()))
      shown.push_back(std::stoi(total->text));
    // Asked again after the step, because the step that brings the button may also have paid the
    // coins.
    if (!button->Owner().ActiveSelf()) {
      EXPECT_EQ(Stored(), 100) << "the coins come at the end";
    }
  }
  EXPECT_EQ(multiplier->text, "1.5x");
  EXPECT_EQ(shown, (std::vector<int>{0, 1, 3, 6, 10}));
  EXPECT_EQ(Stored(), 110);
  EXPECT_EQ(coins->CoinsCountInGame(), 0) << "the reward is not earned in the level";
  EXPECT_TRUE(button->Owner().ActiveSelf());
  EXPECT_TRUE(button->interactable);
  EXPECT_FLOAT_EQ(group->alpha, 1);
}

TEST_F(ResultScreensTest, WithoutTouchedTilesTheRewardIsZeroAndTheCoinsStay) {
  score->ScoreInLvl = 9;
  menu->CallWin();
  for (int i = 0; i < 200 && !button->Owner().ActiveSelf(); ++i) Step();
  // No bonus was set, so the multiplier is still 0 and the score of 9 is worth 9 × 0 = 0.
  EXPECT_EQ(multiplier->text, "0x");
  EXPECT_EQ(total->text, "0");
  EXPECT_EQ(Stored(), 100);
}

TEST_F(ResultScreensTest, ALostLevelNeverTouchesTheWinScreenOrTheCoins) {
  score->ScoreInLvl = 9;
  // A win would pay 9 × 2 = 18 here, so a stored total of 100 shows that the lose path pays
  // nothing.
  bonuses->SetNewBonus(2.0f, nullptr);
  menu->OnLevelEnd(false);
  for (int i = 0; i < 120; ++i) Step();
  EXPECT_TRUE(lose->Owner().ActiveSelf());
  EXPECT_FALSE(win->Owner().ActiveSelf());
  EXPECT_EQ(Stored(), 100);
}

TEST_F(ResultScreensTest, ShowDuringAFadeOutFadesInFromTheCurrentAlpha) {
  lose->Show();
  for (int i = 0; i < 30; ++i) Step();
  EXPECT_FLOAT_EQ(lose->canvasGroup->alpha, 1);
  lose->CanvasGroupUI::Hide();  // the base fade alone: no restart without a game controller
  Step();
  Step();
  Step();
  // Three steps stop within the fade, which the two checks below confirm; at either end the test
  // could not tell a continued fade from a fresh one.
  const float midway = lose->canvasGroup->alpha;
  EXPECT_GT(midway, 0);
  EXPECT_LT(midway, 1);
  lose->Show();
  Step();
  EXPECT_GE(lose->canvasGroup->alpha, midway) << "fades in from where the fade-out stopped";
  // Runs past the point where the first fade-out would have finished, so one that was still alive
  // would have switched the screen off by now.
  for (int i = 0; i < 30; ++i) Step();
  EXPECT_FLOAT_EQ(lose->canvasGroup->alpha, 1);
  EXPECT_TRUE(lose->Owner().ActiveSelf()) << "the stopped fade-out never deactivates the screen";
}

TEST_F(ResultScreensTest, AFinishedFadeOutDeactivatesTheScreen) {
  lose->Show();
  for (int i = 0; i < 30; ++i) Step();
  lose->CanvasGroupUI::Hide();
  for (int i = 0; i < 30; ++i) Step();
  EXPECT_FLOAT_EQ(lose->canvasGroup->alpha, 0);
  EXPECT_FALSE(lose->Owner().ActiveSelf());
}

TEST_F(ResultScreensTest, TheCurtainSnapsOpaqueAndFadesOutWhenTheLevelIsLoaded) {
  UiImage& curtain = runtime.CreateObject("Curtain").AddComponent<UiImage>();
  // Three different channels, so the later checks can tell that only the alpha is written.
  curtain.color = {0.1f, 0.2f, 0.3f, 0};
  Button& restart = runtime.CreateObject("Restart").AddComponent<Button>();
  menu->blackImage = Ref<UiImage>(&curtain);
  menu->restartButton = Ref<Button>(&restart);
  menu->OnLevelLoadingStart();
  // Checked without a step in between: the curtain has to cover the screen within the call.
  EXPECT_EQ(curtain.color.a, 1);
  EXPECT_EQ(curtain.color.r, 0.1f);
  EXPECT_FALSE(restart.interactable);
  menu->OnLevelLoaded();
  EXPECT_TRUE(restart.interactable);
  for (int i = 0; i < 30; ++i) Step();
  EXPECT_EQ(curtain.color.a, 0);
  EXPECT_EQ(curtain.color.b, 0.3f);
}

// Whatever a result screen was doing when the next load starts (fading out after its button,
// revealing the reward, shown and waiting), it is gone under the curtain and stays gone.
TEST_F(ResultScreensTest, TheLoadingStartClosesTheResultScreensAtOnce) {
  score->ScoreInLvl = 7;
  bonuses->SetNewBonus(1.5f, nullptr);
  struct Case {
    const char* what;
    bool won;
    int framesShown;
    bool fadingOut;
  };
  // Five steps catch the win screen before it has paid, thirty are enough for a full fade-in, and
  // the last case closes a screen whose fade-out is one step old.
  const Case cases[] = {{"win screen revealing", true, 5, false},
                        {"lose screen shown", false, 30, false},
                        {"lose screen fading out", false, 30, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    menu->OnLevelEnd(c.won);
    // The cast gives both branches a common type; pointers to two sibling classes would not
    // convert to each other.
    CanvasGroupUI* screen = c.won ? static_cast<CanvasGroupUI*>(win) : lose;
    for (int i = 0; i < c.framesShown; ++i) Step();
    if (c.fadingOut) {
      screen->CanvasGroupUI::Hide();
      Step();
    }
    menu->OnLevelLoadingStart();
    EXPECT_FALSE(screen->Owner().ActiveSelf());
    EXPECT_EQ(screen->canvasGroup->alpha, 0);
    // As many steps as a whole reveal is given in the first win test, so one that survived the
    // closing would have added its 10 coins by the end. Each later case also shows that a closed
    // screen leaves the hub able to open the next.
    for (int i = 0; i < 200; ++i) Step();
    EXPECT_FALSE(screen->Owner().ActiveSelf());
    EXPECT_EQ(screen->canvasGroup->alpha, 0);
  }
  EXPECT_EQ(Stored(), 100) << "the closed reveal added no reward";
}

TEST_F(ResultScreensTest, TheHubListensToLevelEndsOnlyOnceTheGameIsSetUp) {
  EXPECT_FALSE(menu->IsListening()) << "creation and first frame do not run the hub's Init";
  // Raised before the hub has subscribed, so no screen may react; the same event opens the lose
  // screen below.
  game->OnLevelEnd.Raise(false);
  EXPECT_FALSE(lose->Owner().ActiveSelf());
  RunFrames(runtime, 1);  // the game raises OnInitComplite one frame after its first
  EXPECT_TRUE(menu->IsListening());
  game->OnLevelEnd.Raise(false);
  EXPECT_TRUE(lose->Owner().ActiveSelf());
  EXPECT_FALSE(win->Owner().ActiveSelf());
  runtime.Destroy(menu->Owner());
  // The subscribers are counted after a frame, which gives the destruction time to complete.
  RunFrames(runtime, 1);
  EXPECT_FALSE(game->OnLevelEnd.HasSubscribers()) << "the destroyed hub leaves the game's events";
}

}  // namespace

namespace {

TEST_F(ResultScreensTest, TheLoseButtonFadesTheScreenOutAndRestartsTheLevel) {
  Button& restart = runtime.CreateObject("Restart").AddComponent<Button>();
  lose->button = Ref<Button>(&restart);
  // The second frame after the fixture's own. The subscription comes after it, so the count holds
  // only the start caused by the click.
  RunFrames(runtime, 1);  // past the game's own first level start
  int starts = 0;
  Connection counting = game->OnLevelStart.Subscribe([&starts](int) { ++starts; });
  lose->Show();
  Step();
  EXPECT_TRUE(restart.interactable);
  restart.onClick.Raise();
  // Counted before any step, so the restart happens within the click and does not wait for the
  // fade, which finishes in the loop below.
  EXPECT_EQ(starts, 1);
  EXPECT_FALSE(restart.interactable) << "one click, one restart";
  for (int i = 0; i < 30; ++i) Step();
  EXPECT_FALSE(lose->Owner().ActiveSelf());
}

}  // namespace
