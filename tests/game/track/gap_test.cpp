// Gaps in the track, as the game's own prefab places them and the game's own runner meets them: a
// runner on its feet that comes over the hole falls into the pit and the run is lost, one beside it
// runs on, and one in a jump pad's arc passes over unless the arc comes down inside the hole; what
// is thrown falls through the hole to the pit's bottom and lands on the floor beside it.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "game/player/player_controller.h"
#include "game/player/runner_links.h"
#include "game/track/track_gap.h"
#include "tests/game/track/hazard_run.h"

using namespace engine;

namespace {
using hazard_run::HazardRun;

/// Counts the times the run is lost.
class LoseCount : public Component, public ILoseTrigger {
 public:
  void CallToLoseGame() override { ++loses; }
  int loses = 0;
};

TEST(GapTest, ARunnerOnItsFeetFallsInAndLosesAndOneInAPadsArcPassesOver) {
  struct Case {
    const char* what;
    std::string placements;
    bool falls;
  };
  const std::string track = R"({"prefab": "prefabs/track.json", "position": [0, 0, -10]},)";
  const Case cases[] = {
      {"a gap across the whole track ahead",
       track +
           R"({"prefab": "prefabs/track/gap.json", "position": [0, 0, 6], "components": {"TrackGap": {"width": 6}}})",
       true},
      {"a lane-wide gap under the runner's path",
       track + R"({"prefab": "prefabs/track/gap.json", "position": [0, 0, 6]})", true},
      {"a lane-wide gap beside the runner's path",
       track + R"({"prefab": "prefabs/track/gap.json", "position": [1.6, 0, 6]})", false},
      {"a pad's arc that comes down past the gap",
       track + R"({"prefab": "prefabs/track/jump_pad.json", "position": [0, 0, 3]},
                  {"prefab": "prefabs/track/gap.json", "position": [0, 0, 8]})",
       false},
      {"a pad's arc that comes down inside the gap",
       track + R"({"prefab": "prefabs/track/jump_pad.json", "position": [0, 0, 1]},
                  {"prefab": "prefabs/track/gap.json", "position": [0, 0, 10]})",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HazardRun run(c.placements, 0.5f);
    auto& lose = run.runtime.CreateObject("Lose").AddComponent<LoseCount>();
    Transform& body = run.Find("Player")->GetTransform();
    const TrackGap& gap = run.Get<TrackGap>("Gap");
    const float farEdge = gap.GetTransform().Position().z + gap.length / 2;
    run.Run();
    const bool fell = !run.StepUntil([&] { return body.Position().z > farEdge + 3; }, 600);
    EXPECT_EQ(fell, c.falls);
    EXPECT_EQ(!run.player->IsInAlive(), c.falls);
    EXPECT_EQ(lose.loses, c.falls ? 1 : 0) << "the run is lost once, at the fall";
    if (c.falls) {
      EXPECT_TRUE(gap.Covers(body.Position().x, body.Position().z)) << "the runner drops where the hole is";
      EXPECT_NEAR(body.Position().y, -gap.depth, 1e-3f) << "at the bottom of the pit";
    } else {
      EXPECT_NEAR(body.Position().y, 0, 1e-3f) << "on the floor beyond";
    }
  }
}

TEST(GapTest, BodiesFallThroughTheHoleToThePitsBottomAndLandOnTheFloorBesideIt) {
  struct Case {
    const char* what;
    float width, x;
  };
  for (const Case& c : {Case{"a lane-wide gap", 3, -1.5f}, Case{"a gap across the track", 6, 0}}) {
    SCOPED_TRACE(c.what);
    const std::string gap = std::string(R"({"prefab": "prefabs/track/gap.json", "position": [)") + std::to_string(c.x) +
                            R"(, 0, 20], "components": {"TrackGap": {"width": )" + std::to_string(c.width) + "}}},";
    auto ball = [](const char* name, float x, float z) {
      return std::string(R"({"name": ")") + name + R"(", "position": [)" + std::to_string(x) + ", 1, " +
             std::to_string(z) + R"(], "components": {"SphereCollider": {"radius": 0.2}, "RigidBody": {}}})";
    };
    // The balls over the hole: its middle and its outer corner (under a cut border), then beside it.
    HazardRun run(R"({"prefab": "prefabs/track.json", "position": [0, 0, -10]},)" + gap + ball("Middle", c.x, 20) +
                      "," + ball("Corner", c.x - c.width / 2 - 0.2f, 22.7f) + "," + ball("Before", c.x, 16.5f) + "," +
                      ball("Beside", 1.5f, 20),
                  0);
    run.Steps(250);
    const float bottom = -run.Get<TrackGap>("Gap").depth;
    EXPECT_NEAR(run.Find("Middle")->GetTransform().Position().y, bottom + 0.2f, 0.05f);
    EXPECT_NEAR(run.Find("Corner")->GetTransform().Position().y, bottom + 0.2f, 0.05f);
    EXPECT_NEAR(run.Find("Before")->GetTransform().Position().y, 0.2f, 0.05f) << "the floor before the hole";
    if (c.width < 6) {
      EXPECT_NEAR(run.Find("Beside")->GetTransform().Position().y, 0.2f, 0.05f) << "the other lane's floor";
    }
  }
}

}  // namespace
