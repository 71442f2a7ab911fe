// The per-frame haptics limiter, the master switch and the editor gate.
#include "game/feel/taptic.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/device/haptics.h"
#include "tests/game/game_fixture.h"
#include "tests/support/test_runtime.h"

using engine::HapticRequest;
using ::testing::ElementsAre;

namespace {

// Fires Taptic's static calls and reads back what the haptics device recorded, to show when one
// pulse shuts out the next within a frame. The recorder, the switch and the editor flag are
// process-wide, so both fixtures derive from FreshGameState; as a base it is constructed before
// the runtime member. The component added in the constructor reopens the limiter as frames run,
// and the second fixture leaves it out.
class TapticTest : public ::testing::Test, FreshGameState {
 protected:
  TapticTest() {
    engine::Haptics::Main().SetLogging(false);
    runtime.CreateObject("Taptic").AddComponent<Taptic>();
  }
  const std::vector<HapticRequest>& Requests() { return engine::Haptics::Main().Requests(); }
  void NextFrame() { runtime.Frame(testing_support::kFrame); }

  engine::Runtime runtime;
};

TEST_F(TapticTest, AtMostOneLimitedPulsePerFrameHeavierFirst) {
  struct Case {
    std::vector<void (*)()> calls;
    std::vector<HapticRequest> expected;
  };
  // The first limited call of a frame wins whatever its weight: Light then Medium records only
  // LightImpact, and the heavier pulse is dropped.
  const Case cases[] = {
      {{&Taptic::Light, &Taptic::Light}, {HapticRequest::LightImpact}},
      {{&Taptic::Light, &Taptic::Medium}, {HapticRequest::LightImpact}},
      {{&Taptic::Medium, &Taptic::Light}, {HapticRequest::MediumImpact}},
      {{&Taptic::Heavy, &Taptic::Medium, &Taptic::Light}, {HapticRequest::HeavyImpact}},
  };
  for (const Case& c : cases) {
    engine::Haptics::Main().ClearRequests();
    for (auto call : c.calls) call();
    EXPECT_EQ(Requests(), c.expected);
    NextFrame();  // the late frame clears the limiter
  }
  // The list is cleared only at the start of a case, so the HeavyImpact of the last case is still
  // there and this pulse makes 2.
  Taptic::Light();
  EXPECT_EQ(Requests().size(), 2u) << "a new frame fires again";
}

TEST_F(TapticTest, SwitchedOffRequestsClaimWeightButNeverMarkTheFrame) {
  Taptic::tapticOn = false;
  Taptic::Medium();
  EXPECT_FALSE(Taptic::IsMayWithWeightFactor(2)) << "the medium request raised the weight to 2";
  Taptic::tapticOn = true;
  EXPECT_TRUE(Taptic::IsMayToTapTic()) << "the frame was not marked";
  EXPECT_TRUE(Requests().empty());
  // The direct requests pass by the limiter but still obey the switch.
  Taptic::tapticOn = false;
  Taptic::Selection();
  Taptic::Vibrate();
  Taptic::Default();
  EXPECT_TRUE(Requests().empty());
}

TEST_F(TapticTest, InsideTheEditorNothingReachesTheDeviceButTheFrameIsUsed) {
  engine::Application::isEditor = true;
  Taptic::Light();
  EXPECT_TRUE(Requests().empty());
  EXPECT_FALSE(Taptic::IsMayToTapTic());
}

TEST_F(TapticTest, DirectRequestsIgnoreTheLimiter) {
  Taptic::Light();
  Taptic::Selection();
  Taptic::Success();
  Taptic::Warning();
  Taptic::Failure();
  Taptic::LightFunc();
  Taptic::MediumFunc();
  Taptic::Heavyfunc();
  Taptic::Vibrate();
  Taptic::Default();
  EXPECT_THAT(Requests(), ElementsAre(HapticRequest::LightImpact, HapticRequest::Selection, HapticRequest::Success,
                                      HapticRequest::Warning, HapticRequest::Failure, HapticRequest::LightImpact,
                                      HapticRequest::MediumImpact, HapticRequest::HeavyImpact,
                                      HapticRequest::EngineVibration, HapticRequest::PlatformVibration));
  // A stored weight of 2 would refuse a factor of 2, so true here shows that MediumFunc and
  // Heavyfunc did not raise it.
  EXPECT_TRUE(Taptic::IsMayWithWeightFactor(2)) << "direct requests left the weight at the light one's";
}

class TapticWithoutComponentTest : public ::testing::Test, FreshGameState {};

TEST_F(TapticWithoutComponentTest, LimiterIsNeverClearedWithoutTheComponent) {
  engine::Haptics::Main().SetLogging(false);
  engine::Runtime runtime;
  Taptic::Light();
  // With the component one frame is enough to reopen the limiter; here three pass and the first
  // Light still blocks both later calls.
  testing_support::RunFrames(runtime, 3);
  Taptic::Light();
  Taptic::Heavy();
  EXPECT_EQ(engine::Haptics::Main().Requests().size(), 1u);
}

}  // namespace
