// The coins counter and its stored total, the level score, the bonus tiles' bake and their multiplier.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/runtime.h"
#include "engine/render/particle_system.h"
#include "engine/render/world_text.h"
#include "engine/ui/text.h"
#include "game/core/save_load_system.h"
#include "game/economy/bonus_tile_item.h"
#include "game/economy/bonus_tile_text.h"
#include "game/economy/bonuses_controller.h"
#include "game/economy/coins_form.h"
#include "game/economy/score_lvl_controller.h"
#include "tests/game/game_fixture.h"

using namespace engine;
using testing_support::RunFrames;

namespace {

// The form, label and animator are null until a test calls Build, so each test starts with that
// call. The tests then compare three views of the same coins: the saved total, the label text and
// the form's own counters.
class CoinsFormTest : public GameTest {
 protected:
  // The save text goes into the store before the save system exists, so the total is there
  // whenever that system loads it; 37 gives {"Game": {"Coins": {"Value": 37}}}. The frame at the
  // end lets the form show the stored total before the test body goes on.
  void Build(int storedCoins, bool withAnimator) {
    store->SetString("Data", R"({"Game": {"Coins": {"Value": )" + std::to_string(storedCoins) + "}}}");
    runtime.CreateObject("SaveLoad").AddComponent<SaveLoadSystem>();
    SceneObject& counter = runtime.CreateObject("Coins");
    label = &counter.AddComponent<Text>();
    if (withAnimator) animator = &counter.AddComponent<Animator>();
    form = &counter.AddComponent<CoinsForm>();
    form->coinsCount = Ref<Text>(label);
    if (animator) form->coinAnimatorPanel = Ref<Animator>(animator);
    RunFrames(runtime, 1);
  }
  int Stored() { return SLS::Data().Game.Coins.Value(); }
  // Counts over the animator's whole history, so the result is a running total for the test and
  // not the number since the last check. Without an animator it is 0.
  int IncrementTriggers() const {
    if (!animator) return 0;
    int fired = 0;
    for (const AnimatorRecord& change : animator->History()) fired += change.parameter == "IsIncrement" ? 1 : 0;
    return fired;
  }

  Runtime runtime;
  Text* label = nullptr;
  Animator* animator = nullptr;
  CoinsForm* form = nullptr;
};

TEST_F(CoinsFormTest, TheFirstFrameShowsTheStoredTotal) {
  Build(37, true);
  EXPECT_EQ(label->text, "37");
  EXPECT_EQ(form->CoinsCountValueAll(), 37);
  EXPECT_EQ(form->CoinsCountInGame(), 0);
  EXPECT_EQ(IncrementTriggers(), 0) << "showing the total is no increment";
}

TEST_F(CoinsFormTest, EarnedCoinsCountInTheLevelAndRewardCoinsDoNot) {
  Build(10, true);
  form->IncrementCoins();
  form->IncrementCoins();
  // 10 stored coins plus two single coins plus a reward of 5 make 17, while the level count takes
  // only the two single coins. All three calls fire the trigger.
  form->IncrementCoinsBonus(5);
  EXPECT_EQ(Stored(), 17);
  EXPECT_EQ(label->text, "17");
  EXPECT_EQ(form->CoinsCountInGame(), 2);
  EXPECT_EQ(IncrementTriggers(), 3);
  form->IncrementCoinsBonus(0);
  EXPECT_EQ(IncrementTriggers(), 4) << "a zero reward still fires the trigger";
  EXPECT_EQ(label->text, "17");
  // The reset clears the level count alone; the coins already earned stay in the store.
  form->ToResetCoinForGame();
  EXPECT_EQ(form->CoinsCountInGame(), 0);
  EXPECT_EQ(Stored(), 17);
}

// Additions stop at INT_MAX, whether single coins or a reward reach it. With INT_MAX - 1 stored,
// the first of three gems fills the purse and the other two change nothing; with 5 stored, two
// gems make 7 and the reward would overflow, so the total stays at INT_MAX.
TEST_F(CoinsFormTest, AFullPurseStaysFullAndNeverWrapsToADebt) {
  struct Case {
    int stored;
    int gems;
    int reward;
    int total;
  };
  const Case cases[] = {
      {INT_MAX, 1, 0, INT_MAX},
      {INT_MAX - 1, 3, 0, INT_MAX},
      {INT_MAX - 10, 0, INT_MAX, INT_MAX},
      {5, 2, INT_MAX, INT_MAX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stored) + " + " + std::to_string(c.gems) + " gems + " + std::to_string(c.reward));
    // A run of its own for each purse: the save system of the first would stay registered.
    Runtime scoped;
    store->SetString("Data", R"({"Game": {"Coins": {"Value": )" + std::to_string(c.stored) + "}}}");
    scoped.CreateObject("SaveLoad").AddComponent<SaveLoadSystem>();
    SceneObject& counter = scoped.CreateObject("Coins");
    Text& shown = counter.AddComponent<Text>();
    CoinsForm& purse = counter.AddComponent<CoinsForm>();
    purse.coinsCount = Ref<Text>(&shown);
    RunFrames(scoped, 1);
    for (int i = 0; i < c.gems; ++i) purse.IncrementCoins();
    purse.IncrementCoinsBonus(c.reward);
    EXPECT_EQ(Stored(), c.total);
    EXPECT_EQ(shown.text, std::to_string(c.total));
    // The level count is kept apart from the capped total: three gems count as 3 even when only
    // one of them still fitted.
    EXPECT_EQ(purse.CoinsCountInGame(), c.gems);
  }
}

TEST_F(CoinsFormTest, WithoutAnimatorAGemStillAddsTheCoin) {
  // Leaves coinAnimatorPanel unset, so the increment has to work without a trigger to fire.
  Build(0, false);
  EXPECT_EQ(label->text, "0");
  form->IncrementCoins();
  EXPECT_EQ(label->text, "1");
  EXPECT_EQ(Stored(), 1);
}

TEST_F(CoinsFormTest, SpendingFromTheStoreUpdatesTheCounterWithoutAnimation) {
  Build(50, true);
  // Changes the saved value without going through the form. No frame runs before the checks, so
  // the label must follow during the call itself.
  SLS::Data().Game.Coins.SetValue(20);
  EXPECT_EQ(label->text, "20");
  EXPECT_EQ(form->CoinsCountValueAll(), 20);
  EXPECT_EQ(IncrementTriggers(), 0);
  form->IncrementCoins();
  EXPECT_EQ(Stored(), 21) << "the mirror follows the store, so the next coin adds to the new total";
}

// No frame runs here: the score must be 0 and Instance must return this controller as soon as the
// component has been added.
TEST(ScoreLvlControllerTest, CountsFromZeroAtCreation) {
  Runtime runtime;
  auto& score = runtime.CreateObject("Score").AddComponent<ScoreLvlController>();
  EXPECT_EQ(score.ScoreInLvl, 0);
  score.IncrementScoreInLvl(1);
  score.IncrementScoreInLvl(1);
  EXPECT_EQ(ScoreLvlController::Instance()->ScoreInLvl, 2);
}

TEST(BonusTileTextTest, RoundsToOneDecimalAndMarksWholeNumbers) {
  struct Case {
    float coeff;
    float stored;
    const char* text;
  };
  const Case cases[] = {
      {1.5f, 1.5f, "x1.5"},    {2.0f, 2.0f, "x2,0"},  {0.5f, 0.5f, "x0.5"},    {1.25f, 1.2f, "x1.2"},
      {2.04f, 2.0f, "x2"},     {0.0f, 0.0f, "x0"},    {-0.5f, -0.5f, "x-0.5"}, {3.0f, 3.0f, "x3,0"},
      {-2.0f, -2.0f, "x-2,0"}, {1.35f, 1.4f, "x1.4"},
  };
  for (const Case& c : cases) {
    const BonusTileBake bake = BakeBonusTile(c.coeff, "x");
    // An exact comparison, so the bake must store the very float that the rounded decimal has as a
    // literal, not one a little beside it.
    EXPECT_EQ(bake.bonusCoeffValue, c.stored) << c.coeff;
    EXPECT_EQ(bake.text, c.text) << c.coeff;
  }
  EXPECT_EQ(BakeBonusTile(2.0f, "*").text, "*2,0");
}

// Zero counts as not whole, which is why the bake above writes "x0" and not "x0,0". From one
// upwards in size the sign makes no difference: -3 is whole just as 4 is.
TEST(BonusTileTextTest, TheWholeNumberTestFailsBetweenMinusOneAndOneWithoutDividingByZero) {
  for (float coeff : {0.0f, 0.5f, -0.9f, 0.999f}) EXPECT_FALSE(BonusCoeffIsWhole(coeff)) << coeff;
  for (float coeff : {1.0f, 4.0f, -3.0f}) EXPECT_TRUE(BonusCoeffIsWhole(coeff)) << coeff;
  for (float coeff : {1.5f, 2.04f, 7.1f}) EXPECT_FALSE(BonusCoeffIsWhole(coeff)) << coeff;
}

// FreshGameState is a base class, so it is set up before the runtime member and torn down after
// it. Each test starts with one controller and a row of four wired tiles.
class BonusTilesTest : public ::testing::Test, FreshGameState {
 protected:
  BonusTilesTest() {
    controller = &runtime.CreateObject("Bonuses").AddComponent<BonusesController>();
    for (int i = 0; i < 4; ++i) {
      SceneObject& tile = runtime.CreateObject("Tile" + std::to_string(i));
      WorldText& text = tile.AddComponent<WorldText>();
      ParticleSystem& fx = tile.AddComponent<ParticleSystem>();
      BonusTileItem& item = tile.AddComponent<BonusTileItem>();
      item.textTile = Ref<WorldText>(&text);
      item.fxTile = Ref<ParticleSystem>(&fx);
      tiles.push_back(&item);
      // The order in this list is the order of the row: the bake gives each tile its place here as
      // indexTile.
      controller->bonusesTilesList.push_back(Ref<BonusTileItem>(&item));
    }
    // The controller clears the static maximum at its first frame. Running that frame here keeps
    // the reset from wiping a bonus that a test sets later.
    RunFrames(runtime, 1);
  }

  Runtime runtime;
  BonusesController* controller = nullptr;
  std::vector<BonusTileItem*> tiles;
};

// The bake moves startValue on by one step for each tile. From 1.0 in steps of 0.5 the tiles get
// 1, 1.5, 2 and 2.5, and startValue is left at 3.0, where the second bake begins.
TEST_F(BonusTilesTest, TheBakeNumbersTheRowAndASecondBakeContinues) {
  controller->startValue = 1.0f;
  controller->incrementStep = 0.5f;
  ContextBakeTiles(*controller);
  const char* texts[] = {"x1,0", "x1.5", "x2,0", "x2.5"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(tiles[i]->indexTile, i);
    EXPECT_EQ(tiles[i]->currentBonusesController.Get(), controller);
    EXPECT_EQ(tiles[i]->textTile->text, texts[i]);
  }
  EXPECT_EQ(controller->startValue, 3.0f);
  ContextBakeTiles(*controller);
  EXPECT_EQ(tiles[0]->textTile->text, "x3,0");
  EXPECT_EQ(controller->startValue, 5.0f);
}

TEST_F(BonusTilesTest, TheHighestTouchedMultiplierStaysAndTheEffectMarksTheLast) {
  const float values[] = {1.2f, 2.0f, 1.4f, 2.0f};
  for (int i = 0; i < 4; ++i) tiles[i]->bonusCoeffValue = values[i];
  for (int i = 0; i < 4; ++i) tiles[i]->currentBonusesController = Ref<BonusesController>(controller);
  EXPECT_EQ(BonusesController::currentMaxBonusValue(), 0) << "reset at the first frame";
  controller->SetNewBonus(1.2f, tiles[0]);
  controller->SetNewBonus(2.0f, tiles[1]);
  // A lower bonus after a higher one leaves the maximum at 2.0, yet the effect still moves on to
  // this tile and no longer plays on the one before.
  controller->SetNewBonus(1.4f, tiles[2]);
  EXPECT_EQ(BonusesController::currentMaxBonusValue(), 2.0f);
  EXPECT_EQ(controller->GetMultiBonusesValue(), 2.0f);
  EXPECT_FALSE(tiles[1]->fxTile->IsPlaying());
  EXPECT_TRUE(tiles[2]->fxTile->IsPlaying());
}

TEST_F(BonusTilesTest, ABakeWithoutMaterialsLeavesTheTilesWithoutOne) {
  ContextBakeTiles(*controller);
  for (BonusTileItem* tile : tiles) EXPECT_EQ(tile->materialTile, nullptr);
  // Uses the controller's default start and step, which put the fourth tile at 3, so the texts are
  // baked even when no material is assigned.
  EXPECT_EQ(tiles[3]->textTile->text, "x3,0");
}

class BonusesControllerTest : public ::testing::Test, FreshGameState {};

// The maximum is static, so it outlives the controller that recorded it, and only the first frame
// of another controller clears it.
TEST_F(BonusesControllerTest, ALevelWithoutTileRowKeepsThePreviousMultiplier) {
  Runtime runtime;
  auto& first = runtime.CreateObject("Bonuses").AddComponent<BonusesController>();
  RunFrames(runtime, 1);
  // A null tile is accepted: the value is recorded without an effect to play.
  first.SetNewBonus(3.5f, nullptr);
  runtime.Destroy(first.Owner());
  runtime.CreateObject("Level without tiles");
  RunFrames(runtime, 2);
  EXPECT_EQ(BonusesController::currentMaxBonusValue(), 3.5f);
  runtime.CreateObject("Next tiles").AddComponent<BonusesController>();
  RunFrames(runtime, 1);
  EXPECT_EQ(BonusesController::currentMaxBonusValue(), 0) << "a tile row resets it at its first frame";
}

}  // namespace
