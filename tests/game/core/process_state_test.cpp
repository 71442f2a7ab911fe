// The game's shared statics and registered singletons start each test as in a fresh process.
#include "game/core/process_state.h"

#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "game/core/analytics_helper.h"
#include "game/core/singletons.h"
#include "game/economy/bonuses_controller.h"
#include "game/economy/upgrade_button_power_legs.h"
#include "game/economy/upgrade_button_shield.h"
#include "game/feel/taptic.h"
#include "game/ui/level_ui.h"
#include "tests/game/game_fixture.h"

namespace {

// A singleton type used by this file alone, so its Instance() starts out empty and no game
// component can claim it.
class Registered : public MonoSingletoneBehaviour<Registered> {};

class GameProcessStateTest : public GameTest {};

TEST_F(GameProcessStateTest, WhatARunLeavesInTheGamesStaticsIsGoneAfterTheReset) {
  {
    // The inner block ends the runtime before the reset. Values still seen after it live in
    // statics, and destroying the scene objects does not clear them.
    engine::Runtime runtime;
    Varnel::UI::LevelUI::CurrentLvl = 12;
    Taptic::tapticOn = false;
    UpgradeButtonShield::coeffShield = 0.4f;
    UpgradeButtonPowerLegs::coeffPowerLegs = 0.7f;
    runtime.CreateObject("Bonuses").AddComponent<BonusesController>().SetNewBonus(5, nullptr);
    AnalyticsHelper::StartLevel();
    engine::Time::timeScale = 0;
  }
  // Make sure that the leftovers really survived the runtime; otherwise the checks after the reset
  // could pass without the reset doing anything.
  ASSERT_EQ(BonusesController::currentMaxBonusValue(), 5);
  ASSERT_TRUE(AnalyticsHelper::LevelWasStarted());

  ResetGameProcessState();

  // The fresh value is -1 and not 0, unlike the coefficients and the bonus below.
  EXPECT_EQ(Varnel::UI::LevelUI::CurrentLvl, -1);
  EXPECT_TRUE(Taptic::tapticOn);
  EXPECT_TRUE(Taptic::IsMayWithWeightFactor(1)) << "the pulse limiter is fresh";
  EXPECT_EQ(UpgradeButtonShield::coeffShield, 0);
  EXPECT_EQ(UpgradeButtonPowerLegs::coeffPowerLegs, 0);
  EXPECT_EQ(BonusesController::currentMaxBonusValue(), 0);
  EXPECT_FALSE(AnalyticsHelper::LevelWasStarted());
  EXPECT_EQ(engine::Time::timeScale, 1) << "the engine's state is reset too";
}

TEST_F(GameProcessStateTest, ForgottenSingletonsLetTheNextComponentRegister) {
  engine::Runtime runtime;
  Registered& first = runtime.CreateObject("First").AddComponent<Registered>();
  ASSERT_EQ(Registered::Instance(), &first);
  // Clears the registrations only. The first component still exists in the runtime, so without
  // this call it would keep its place and the second one would not become the instance.
  ForgetAllSingletons();
  EXPECT_EQ(Registered::Instance(), nullptr);
  Registered& second = runtime.CreateObject("Second").AddComponent<Registered>();
  EXPECT_EQ(Registered::Instance(), &second) << "first wins, and nothing is registered any more";
}

}  // namespace
