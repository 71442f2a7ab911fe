// Cost of the blob shadows' late frame over walls of bricks, each brick casting its own disc from a
// look object under the brick, five levels below the top as on a level's track: walls that stand,
// bricks that fly straight without turning (a burst wall once its spin has calmed), bricks that
// tumble, bricks that rise, and bricks whose pose is written again unchanged (as a resting body's is).
// Each frame moves the bricks first (the same work for every shadow placement), then runs the frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/render/blob_shadow.h"

using namespace engine;

namespace {

constexpr int kWalls = 8;
constexpr int kBricksPerWall = 20;

enum Motion { kStanding, kSliding, kTumbling, kRising, kRewritten };

void ShadowsOfBrickWalls(benchmark::State& state, Motion motion) {
  Runtime runtime;
  Transform& course = runtime.CreateObject("Course").GetTransform();
  std::vector<Transform*> bricks;
  for (int w = 0; w < kWalls; ++w) {
    SceneObject& wall = runtime.CreateObject("Wall " + std::to_string(w));
    wall.GetTransform().SetParent(&course, false);
    wall.GetTransform().SetLocalPosition({0, 0, 12.0f * static_cast<float>(w)});
    SceneObject& holder = runtime.CreateObject("Bricks");
    holder.GetTransform().SetParent(&wall.GetTransform(), false);
    for (int b = 0; b < kBricksPerWall; ++b) {
      SceneObject& brick = runtime.CreateObject("Brick");
      Transform& t = brick.GetTransform();
      t.SetParent(&holder.GetTransform(), false);
      t.SetLocalPosition({0.73f * static_cast<float>(b % 4) - 1.1f, 0.37f * static_cast<float>(b / 4) + 0.185f, 0});
      t.SetLocalScale({0.7f, 0.34f, 0.36f});
      SceneObject& look = runtime.CreateObject("Brick Look");
      look.GetTransform().SetParent(&t, false);
      BlobShadow& shadow = look.AddComponent<BlobShadow>();
      shadow.radius = 0.42f;
      shadow.opacity = 0.3f;
      shadow.depthRatio = 0.6f;
      shadow.restWhereStarted = true;
      bricks.push_back(&t);
    }
  }
  runtime.Frame(1.0f / 60);  // first frames out of the way
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    const float step = 0.01f * static_cast<float>(frame);
    for (Transform* t : bricks) {
      switch (motion) {
        case kStanding: break;
        case kSliding: t->SetLocalPosition(t->LocalPosition() + Vector3(0.013f, 0, 0.05f)); break;
        case kTumbling: t->SetLocalEulerAngles({step * 40, step * 25, 0}); break;
        case kRising: t->SetLocalPosition(t->LocalPosition() + Vector3(0, 0.002f, 0.05f)); break;
        case kRewritten: t->SetLocalPosition(t->LocalPosition()); break;
      }
    }
    runtime.Frame(1.0f / 60);
  }
  state.SetItemsProcessed(state.iterations() * kWalls * kBricksPerWall);
  state.SetLabel(std::to_string(kWalls * kBricksPerWall) + " casters");
}
BENCHMARK_CAPTURE(ShadowsOfBrickWalls, Standing, kStanding)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ShadowsOfBrickWalls, Sliding, kSliding)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ShadowsOfBrickWalls, Tumbling, kTumbling)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ShadowsOfBrickWalls, Rising, kRising)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ShadowsOfBrickWalls, Rewritten, kRewritten)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
