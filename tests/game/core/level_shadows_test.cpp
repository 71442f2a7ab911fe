// Level 1 as the executable loads it: the runner, the gates' posts, the gems and the obstacles all
// cast blob shadows, and the renderer draws every one of them in a single instanced call.
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/recording_device.h"
#include "engine/render/render_system.h"
#include "tests/game/shipped_game.h"
#include "tests/support/test_runtime.h"

using namespace engine;

namespace {

class LevelShadowsTest : public ShippedGameTest {};

TEST_F(LevelShadowsTest, EveryShadowInViewOfLevelOneIsOneDraw) {
  RecordingDevice device;
  RenderSystem renderer(device);
  renderer.Attach(runtime);
  runtime.Scenes().LoadScene(0);
  testing_support::RunFrames(runtime, 30);
  int shadowDraws = 0;
  size_t shadows = 0;
  for (const DrawRecord& r : device.Records()) {
    if (r.kind != DrawRecord::Kind::Meshes || r.materialSerial != BlobShadow::SharedMaterial()->Serial()) continue;
    ++shadowDraws;
    shadows += r.instances.size();
  }
  EXPECT_EQ(shadowDraws, 1);
  // The runner, both posts of the first gates and the gems behind them at least.
  EXPECT_GE(shadows, 5u);
  renderer.Detach();
}

}  // namespace
