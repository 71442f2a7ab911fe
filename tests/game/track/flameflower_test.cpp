// Flame traps: the burning rhythm from a random start, the zone and the flame following the burn, and
// the end of the level noticed only when a burn is due.
#include "game/track/flameflower.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/render/particle_system.h"
#include "game/core/game_manager.h"
#include "tests/game/game_fixture.h"

using namespace engine;

namespace {

constexpr float kFrameSeconds = 0.01f;

struct Switch {
  float at;
  bool burning;
};

class FlameTrap {
 public:
  FlameTrap(float burn, float pause, uint32_t seed) {
    // The first wait is the trap's first draw of the game's random numbers after the seed.
    Random::InitState(seed);
    firstBurn = Random::Range(0.2f, burn);
    Random::InitState(seed);
    Runtime::CreationBatch batch(runtime);
    run = &runtime.CreateObject("Run").AddComponent<GameManager>();
    SceneObject& object = runtime.CreateObject("Flame Trap");
    SceneObject& fireObject = runtime.CreateObject("Fire");
    fireObject.GetTransform().SetParent(&object.GetTransform());
    fire = &fireObject.AddComponent<ParticleSystem>();
    fire->looping = true;
    fire->emissionRate = 30;
    zone = &runtime.CreateObject("Burn Zone");
    zone->GetTransform().SetParent(&object.GetTransform());
    trap = &object.AddComponent<Flameflower>();
    trap->fxFire = Ref<ParticleSystem>(*fire);
    trap->containerTriggerBurn = Ref<SceneObject>(*zone);
    trap->timeOfFlamethrowing = burn;
    trap->timeOfDelay = pause;
  }

  /// Runs until `until` scaled seconds, noting each change of the burn; `onFrame` runs after each frame.
  template <class OnFrame>
  void RunUntil(float until, OnFrame onFrame) {
    while (Time::time < until) {
      runtime.Frame(kFrameSeconds);
      if (trap->currentState != burning) {
        burning = trap->currentState;
        switches.push_back({Time::time, burning});
      }
      ASSERT_EQ(zone->ActiveSelf(), trap->currentState) << "the zone burns with the flame, at " << Time::time;
      ASSERT_EQ(fire->IsEmitting(), trap->currentState) << "at " << Time::time;
      onFrame();
    }
  }
  void RunUntil(float until) {
    RunUntil(until, [] {});
  }

  Runtime runtime;
  GameManager* run = nullptr;
  Flameflower* trap = nullptr;
  SceneObject* zone = nullptr;
  ParticleSystem* fire = nullptr;
  float firstBurn = 0;
  bool burning = false;
  std::vector<Switch> switches;
};

/// The switches in order, the first at its time and each later one the given time after the one before:
/// a wait ends on the first frame at or after its time (the first starts on the first frame), so the
/// times themselves drift by a frame a wait.
void ExpectSwitches(const std::vector<Switch>& actual, const std::vector<Switch>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "switch " << i);
    EXPECT_EQ(actual[i].burning, expected[i].burning);
    const float at = i == 0 ? actual[i].at : actual[i].at - actual[i - 1].at;
    const float expectedAt = i == 0 ? expected[i].at : expected[i].at - expected[i - 1].at;
    EXPECT_NEAR(at, expectedAt, kFrameSeconds * 2.5f);
  }
}

class FlameflowerTest : public ::testing::Test, FreshGameState {};

TEST_F(FlameflowerTest, BurnsAndPausesInTurnFromARandomStartWithinTheFirstBurnsLength) {
  struct Case {
    float burn;
    float pause;
    uint32_t seed;
  };
  const Case cases[] = {{1, 2, 3}, {1, 2, 99}, {0.5f, 0.25f, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "burn " << c.burn << ", pause " << c.pause << ", seed " << c.seed);
    FlameTrap flame(c.burn, c.pause, c.seed);
    flame.runtime.Frame(kFrameSeconds);
    EXPECT_FALSE(flame.zone->ActiveSelf()) << "the zone is switched off before the first burn";
    EXPECT_GE(flame.firstBurn, 0.2f);
    EXPECT_LE(flame.firstBurn, c.burn);

    const float start = flame.firstBurn;
    const float cycle = c.burn + c.pause;
    flame.RunUntil(start + 3 * cycle - 0.05f);
    ExpectSwitches(flame.switches, {{start, true},
                                    {start + c.burn, false},
                                    {start + cycle, true},
                                    {start + cycle + c.burn, false},
                                    {start + 2 * cycle, true},
                                    {start + 2 * cycle + c.burn, false}});
  }
}

TEST_F(FlameflowerTest, TheEndOfTheLevelIsNoticedOnlyWhenTheNextBurnIsDue) {
  struct Case {
    const char* when;
    float endAfterStart;  // scaled seconds after the first switch-on
    std::vector<float> switchOffsets;
  };
  // Defaults: on 1 s, off 2 s. Ending inside the second burn lets it burn to its end and wait its
  // pause; ending inside a pause cancels the burn that was due.
  const Case cases[] = {
      {"during the first burn", 0.5f, {0, 1}},
      {"during the second burn", 3.4f, {0, 1, 3, 4}},
      {"during the first pause", 1.6f, {0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    FlameTrap flame(1, 2, 5);
    const float start = flame.firstBurn + kFrameSeconds;
    bool ended = false;
    flame.RunUntil(start + 20, [&] {
      if (!ended && Time::time >= start + c.endAfterStart) {
        flame.run->CallToEndGame();
        ended = true;
      }
    });
    std::vector<Switch> expected;
    for (size_t i = 0; i < c.switchOffsets.size(); ++i)
      expected.push_back({flame.firstBurn + c.switchOffsets[i], i % 2 == 0});
    ExpectSwitches(flame.switches, expected);
    EXPECT_FALSE(flame.trap->currentState) << "the trap ends switched off";
    EXPECT_FALSE(flame.zone->ActiveSelf());
  }
}

TEST_F(FlameflowerTest, WithoutARunManagerTheTrapKeepsBurning) {
  FlameTrap flame(1, 2, 11);
  Destroy(*flame.run);
  flame.RunUntil(flame.firstBurn + 30);
  EXPECT_EQ(flame.switches.size(), 20u) << "ten burns in thirty seconds";
}

}  // namespace
