// The legs: easing towards a target over 21 physics steps, the limits of the target, how the shown
// value reshapes the humanoid (lift, scale, blend weight, "_Mutation"), the starting value from the
// legs-power upgrade, and a hidden character catching up when it is shown.
#include "game/player/legs_shape_controller.h"

#include <gtest/gtest.h>

#include "engine/render/particle_system.h"
#include "game/art/humanoid_model.h"
#include "game/economy/upgrade_button_power_legs.h"
#include "tests/game/game_fixture.h"
#include "tests/game/physics_scene.h"

using namespace engine;
using namespace art;

namespace {

class LegsTest : public ::testing::Test, FreshGameState, public game_test::PhysicsScene {
 protected:
  LegsTest() {
    SceneObject& object = runtime.CreateObject("Character");
    {
      // As a scene file builds it: the model first, so that the legs find its parts.
      Runtime::CreationBatch batch(runtime);
      object.AddComponent<HumanoidModel>().look = HumanoidKind::RunnerA;
      legs = &object.AddComponent<LegsShapeController>();
      fx = &runtime.CreateObject("Fx").AddComponent<ParticleSystem>();
      legs->legsFxesList.push_back(Ref<ParticleSystem>(fx));
    }
    parts = object.GetComponent<HumanoidModel>()->Parts();
  }

  /// The shown value as the model reads it: its lift over the marker distance.
  float ShownByLift() const { return parts.model->GetTransform().LocalPosition().y / legs->distanceBetweenPoints(); }
  float Mutation() const { return parts.legsMaterial->GetFloat(LegsShapeController::MutationIndex(), -99); }
  /// Eases a change in completely.
  void Settle() { Steps(22); }

  LegsShapeController* legs = nullptr;
  ParticleSystem* fx = nullptr;
  Humanoid parts;
};

TEST_F(LegsTest, TakesTheArtOfItsHumanoidAndMeasuresTheMarkers) {
  EXPECT_EQ(legs->legsSkinMeshList.size(), 2u);
  EXPECT_EQ(legs->modelCharacterLegs, parts.model);
  EXPECT_EQ(legs->mutationPlayerMaterial, parts.legsMaterial);
  EXPECT_FLOAT_EQ(legs->distanceBetweenPoints(), LegGrowth(HumanoidLook::RunnerA()));
}

TEST_F(LegsTest, FiftyPercentFromZeroShowsPointSixFiveAfterTwentyOnePhysicsSteps) {
  legs->CallIncrementValueByPercent(50, false);
  EXPECT_FLOAT_EQ(legs->targetCoeffOfLegs(), 0.5f);
  EXPECT_EQ(legs->currentCoeffOfLegs(), 0) << "the call that starts a change still reads the old value";
  EXPECT_FLOAT_EQ(ShownByLift(), 0) << "the first step shows the value from before";

  // Step k closes the share 0.05 k of the remaining gap; the twentieth share is above 1 and is
  // not applied, and the step after it shows the target.
  double gap = 0.5;
  for (int step = 1; step <= 19; ++step) {
    Steps(1);
    SCOPED_TRACE(step);
    gap *= 1 - 0.05 * step;
    EXPECT_NEAR(0.5f - legs->currentCoeffOfLegs(), gap, 2e-7);
    EXPECT_FLOAT_EQ(Mutation(), 1.3f * legs->currentCoeffOfLegs());
  }
  Steps(1);
  EXPECT_TRUE(legs->IsChanging()) << "step 20 only waits";
  Steps(1);
  EXPECT_FALSE(legs->IsChanging());
  const float shown = 1.3f * 0.5f;
  EXPECT_EQ(Mutation(), shown) << "the last step shows exactly 1.3 × the target";
  EXPECT_FLOAT_EQ(parts.model->GetTransform().LocalPosition().y, 0.65f * legs->distanceBetweenPoints());
  EXPECT_FLOAT_EQ(legs->currentScale(), 1.09f);
  EXPECT_FLOAT_EQ(parts.model->GetTransform().LocalScale().x, 1.09f);
  EXPECT_FLOAT_EQ(parts.legMeshL->GetBlendShapeWeight(0), 65);
  EXPECT_FLOAT_EQ(parts.legMeshR->GetBlendShapeWeight(0), 65);
  EXPECT_FALSE(fx->IsPlaying()) << "a change without effects plays none";
}

TEST_F(LegsTest, TheTargetStaysWithinItsLimitsAndTheLookFollowsTheShownValueBeyondThem) {
  struct Case {
    float start;
    float percent;
    float target;
    float scale;  // 0.7 for shown values up to 0, 1.3 from 1 on
  };
  const Case cases[] = {
      {1.1f, 30, 1.2f, 1.3f}, {-0.4f, -30, -0.5f, 0.7f}, {0, 500, 1.2f, 1.3f},
      {0, -500, -0.5f, 0.7f}, {0.2f, -10, 0.1f, 0.778f}, {0.5f, 0, 0.5f, 1.09f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.start << " by " << c.percent << " %");
    UpgradeButtonPowerLegs::coeffPowerLegs = c.start;
    legs->CallChangeDefaultValue(false);
    Settle();
    legs->CallIncrementValueByPercent(c.percent, true);
    EXPECT_FLOAT_EQ(legs->targetCoeffOfLegs(), c.target);
    Settle();
    const float shown = 1.3f * c.target;
    EXPECT_FLOAT_EQ(Mutation(), shown);
    EXPECT_FLOAT_EQ(ShownByLift(), shown) << "the lift has no limit";
    EXPECT_FLOAT_EQ(legs->currentScale(), c.scale);
    EXPECT_FLOAT_EQ(parts.legMeshL->GetBlendShapeWeight(0), 100 * shown) << "weights go beyond 0 to 100";
  }
}

TEST_F(LegsTest, ASecondChangeStartsFromThePartlyEasedValueTowardsTheClampedSum) {
  legs->CallIncrementValueByPercent(50, false);
  Steps(5);
  const float partly = legs->currentCoeffOfLegs();
  ASSERT_GT(partly, 0);
  ASSERT_LT(partly, 0.5f);
  legs->CallIncrementValueByPercent(80, false);
  EXPECT_FLOAT_EQ(legs->targetCoeffOfLegs(), 1.2f) << "0.5 + 0.8 clamped";
  EXPECT_EQ(legs->currentCoeffOfLegs(), partly);
  Steps(1);
  EXPECT_GT(legs->currentCoeffOfLegs(), partly);
  Steps(20);
  EXPECT_EQ(Mutation(), 1.3f * 1.2f) << "21 steps after the second change, not the first";
}

TEST_F(LegsTest, TheStartingValueOfTheUpgradeShowsAtOnceOrEasesInWithEffects) {
  UpgradeButtonPowerLegs::coeffPowerLegs = 0.3f;
  legs->CallChangeDefaultValue(false);
  EXPECT_FLOAT_EQ(legs->currentCoeffOfLegs(), 0.3f);
  EXPECT_FLOAT_EQ(Mutation(), 0.39f) << "shown in the call itself";
  EXPECT_FLOAT_EQ(ShownByLift(), 0.39f);
  Settle();
  EXPECT_FALSE(fx->IsPlaying());

  // From a present value of 0.3, a new upgrade level eases in from there, with effects.
  UpgradeButtonPowerLegs::coeffPowerLegs = 0.6f;
  legs->CallChangeDefaultValue(true);
  EXPECT_FLOAT_EQ(legs->currentCoeffOfLegs(), 0.3f);
  EXPECT_TRUE(fx->IsPlaying());
  Settle();
  EXPECT_FLOAT_EQ(Mutation(), 1.3f * 0.6f);

  // Set without effects, a start beyond the limit shows unclamped until the easing pulls it back.
  UpgradeButtonPowerLegs::coeffPowerLegs = 1.5f;
  legs->CallChangeDefaultValue(false);
  EXPECT_FLOAT_EQ(Mutation(), 1.3f * 1.5f);
  EXPECT_FLOAT_EQ(legs->targetCoeffOfLegs(), 1.2f);
  Settle();
  EXPECT_FLOAT_EQ(Mutation(), 1.3f * 1.2f);
}

TEST_F(LegsTest, AHiddenCharacterTakesItsChangesAndShowsThemWhenItIsShown) {
  legs->Owner().SetActive(false);
  legs->CallIncrementValueByPercent(40, true);
  legs->CallIncrementValueByPercent(-10, true);
  EXPECT_FLOAT_EQ(legs->targetCoeffOfLegs(), 0.3f);
  Settle();
  EXPECT_EQ(legs->currentCoeffOfLegs(), 0) << "no easing runs on a hidden object";

  legs->Owner().SetActive(true);
  EXPECT_TRUE(legs->IsChanging());
  Settle();
  EXPECT_FLOAT_EQ(Mutation(), 1.3f * 0.3f);
  EXPECT_FALSE(fx->IsPlaying()) << "catching up is not a change of its own";
}

}  // namespace
