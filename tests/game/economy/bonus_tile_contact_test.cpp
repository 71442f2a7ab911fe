// Bonus tiles react to the first collider that enters them, whatever it is, and report once.
#include <gtest/gtest.h>

#include "engine/render/particle_system.h"
#include "game/economy/bonus_tile_item.h"
#include "game/economy/bonuses_controller.h"
#include "tests/game/game_fixture.h"
#include "tests/game/physics_scene.h"

using namespace engine;

namespace {

// Drops balls through a tile to check what a contact does. The fixture builds a controller and a
// tile with an effect and a multiplier of 2.5, but leaves the two unconnected, so each test
// decides whether the tile has a controller to report to. The first contact marks the tile as used
// either way; the multiplier and the effect change only through the controller.
class BonusTileContactTest : public ::testing::Test, FreshGameState {
 protected:
  BonusTileContactTest() {
    controller = &scene.runtime.CreateObject("Bonuses").AddComponent<BonusesController>();
    SceneObject& tileObject = scene.Box("Tile", {0, 0, 0}, {1, 1, 1}, true);
    fx = &tileObject.AddComponent<ParticleSystem>();
    tile = &tileObject.AddComponent<BonusTileItem>();
    tile->fxTile = Ref<ParticleSystem>(fx);
    tile->bonusCoeffValue = 2.5f;
    scene.Steps(1);
  }
  /// A plain ball (not the boss) dropped through the tile, then another one.
  void TwoBallsThrough() {
    scene.Ball("Ball", {0, 0, 0});
    scene.Steps(3);
    scene.Ball("Second ball", {0, 0.1f, 0});
    scene.Steps(3);
  }

  game_test::PhysicsScene scene;
  BonusesController* controller = nullptr;
  ParticleSystem* fx = nullptr;
  BonusTileItem* tile = nullptr;
};

TEST_F(BonusTileContactTest, AnyColliderRaisesTheMultiplierOnce) {
  // Connected after the fixture's first step and before the first ball, so the contact finds its
  // controller.
  tile->currentBonusesController = Ref<BonusesController>(controller);
  TwoBallsThrough();
  EXPECT_TRUE(tile->IsUsed());
  EXPECT_EQ(BonusesController::currentMaxBonusValue(), 2.5f);
  EXPECT_TRUE(fx->IsPlaying());
  // Stopped by hand so that a third contact that was still reported would start it again.
  fx->Stop();
  scene.Ball("Third ball", {0, -0.1f, 0});
  scene.Steps(3);
  EXPECT_FALSE(fx->IsPlaying()) << "a used tile reports no more contacts";
}

TEST_F(BonusTileContactTest, WithoutControllerATileMarksItselfUsedAndNothingElse) {
  TwoBallsThrough();
  EXPECT_TRUE(tile->IsUsed());
  EXPECT_EQ(BonusesController::currentMaxBonusValue(), 0);
  EXPECT_FALSE(fx->IsPlaying());
}

}  // namespace
