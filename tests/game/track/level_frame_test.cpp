// The frame every level places (content/prefabs/frame/): a level states its number and where its
// finish is, and the markers, the track, the fight, the bonus row and the end wall take their places
// from that. Read from the shipped content, built but never woken, for finish lines the shipped levels
// do not use.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/content/scene_file.h"
#include "engine/core/runtime.h"
#include "engine/physics/box_collider.h"
#include "game/art/track_strip.h"
#include "game/combat/boss_main.h"
#include "game/core/game_manager.h"
#include "game/economy/bonuses_controller.h"
#include "game/shipped_game.h"
#include "tests/support/test_runtime.h"

using namespace engine;
using ::testing::IsEmpty;

namespace {

struct FrameCase {
  float finishZ;
  // Where the rest of the frame stands, worked out by hand as a designer used to.
  float trackLength, colliderCenterZ, bonusZ, endWallZ;
};

std::ostream& operator<<(std::ostream& out, const FrameCase& c) { return out << "finish z " << c.finishZ; }

class LevelFrame : public testing::Test {
 protected:
  LevelFrame() { RegisterShippedGame(); }
  // Gone before the batch closes, so that nothing of the level ever wakes.
  ~LevelFrame() override {
    for (const auto& object : runtime.Objects()) runtime.Destroy(*object);
  }

  /// Builds a level of nothing but its frame and `extra` (more parameters) into `into`, without waking it.
  std::vector<std::string> LoadFrame(float finishZ, const std::string& extra = "", Scene* into = nullptr) {
    return LoadSceneText(into ? *into : scene, folder, "levels/level_frame.json",
                         R"({"parameters": {"level": 7, "finishZ": )" + std::to_string(finishZ) + extra + R"(},
                             "objects": [{"prefab": "prefabs/frame/start.json"}, {"prefab": "prefabs/frame/fight.json"},
                                         {"prefab": "prefabs/frame/end.json"}]})");
  }
  const Transform& At(std::string_view path) {
    SceneObject* found = runtime.Find(path);
    EXPECT_NE(found, nullptr) << path;
    return found ? found->GetTransform() : scene.RootObjects().front()->GetTransform();
  }

  Runtime runtime;
  // Never closed while the level lives: its components are read, not run.
  Runtime::CreationBatch batch{runtime};
  Scene& scene = runtime.Scenes().CreateScene("level_frame");
  ContentFolder folder{testing_support::ShippedContentDir()};
};

class LevelFrameTest : public LevelFrame, public testing::WithParamInterface<FrameCase> {};

TEST_P(LevelFrameTest, EverythingAfterTheFinishTakesItsPlaceFromIt) {
  const FrameCase& c = GetParam();
  ASSERT_THAT(LoadFrame(c.finishZ), IsEmpty());
  EXPECT_EQ(At("Level 7/Start").Position(), Vector3(0, 0, 0));
  EXPECT_EQ(At("Level 7/Finish").Position(), Vector3(0, 0, c.finishZ));
  const Transform& track = At("Track");
  EXPECT_EQ(track.Position(), Vector3(0, 0, -10));
  EXPECT_EQ(track.Owner().GetComponent<art::TrackStrip>()->length, c.trackLength);
  const BoxCollider& floor = *track.Owner().GetComponent<BoxCollider>();
  EXPECT_EQ(floor.Center(), Vector3(0, -0.3f, c.colliderCenterZ));
  EXPECT_EQ(floor.Size().z, c.trackLength);
  EXPECT_EQ(At("Boss Fight").Position().z, c.finishZ);
  EXPECT_EQ(At("Bonus").Position(), Vector3(0, 0.05f, c.bonusZ));
  EXPECT_EQ(At("Bonus/Tiles/Tile 9").Position().z, c.bonusZ + 19);
  EXPECT_EQ(At("End Wall").Position().z, c.endWallZ);

  // The run is measured between this level's own markers, and the row is the one it rewards from.
  const GameManager& run = *At("Run").Owner().GetComponent<GameManager>();
  EXPECT_EQ(run.startPoint.Get(), &At("Level 7/Start"));
  EXPECT_EQ(run.endPoint.Get(), &At("Level 7/Finish"));
  EXPECT_EQ(run.bonusController.Get(), At("Bonus").Owner().GetComponent<BonusesController>());
}

INSTANTIATE_TEST_SUITE_P(FinishLines, LevelFrameTest,
                         testing::Values(FrameCase{110, 160, 80, 118, 144},   // level 1's
                                         FrameCase{140, 190, 95, 148, 174},   // level 2's
                                         FrameCase{170, 220, 110, 178, 204},  // level 3's
                                         FrameCase{45, 95, 47.5f, 53, 79},    // a short level
                                         FrameCase{400, 450, 225, 408, 434}));

TEST_F(LevelFrame, TheBossStrengthIsALevelSettingWithTheShippedDefault) {
  Scene& stronger = runtime.Scenes().CreateScene("stronger");
  ASSERT_THAT(LoadFrame(110), IsEmpty());
  ASSERT_THAT(LoadFrame(110, R"(, "bossStrength": 3.5)", &stronger), IsEmpty());
  auto strength = [](const Scene& level) {
    for (SceneObject* root : level.RootObjects())
      if (root->Name() == "Boss Fight") return root->GetComponentInChildren<BossMain>(true)->coeffOfPunch;
    return -1.0f;
  };
  EXPECT_EQ(strength(scene), 2.0f);
  EXPECT_EQ(strength(stronger), 3.5f);
}

}  // namespace
