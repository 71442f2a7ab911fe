// Cost of asking for world placements, as shadows, physics and drawing do for every object each
// frame: of figures that stand still, of figures whose tops moved, and of figures posed bone by bone.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

using namespace engine;

namespace {

constexpr int kFigures = 60;

/// Figures shaped like the game's people: a top, hips, a spine of three up to the head, and two
/// arms and two legs of three bones each.
struct Crowd {
  Runtime runtime;
  std::vector<Transform*> tops;
  std::vector<Transform*> bones;

  Crowd() {
    for (int f = 0; f < kFigures; ++f) {
      Transform& top = runtime.CreateObject("Figure" + std::to_string(f)).GetTransform();
      top.SetLocalPosition({static_cast<float>(f % 6) * 2.0f, 0, static_cast<float>(f / 6) * 3.0f});
      tops.push_back(&top);
      Transform& hips = Bone("Hips", top, {0, 1, 0});
      Transform* spine = &hips;
      for (const char* name : {"Spine", "Chest", "Head"}) spine = &Bone(name, *spine, {0, 0.3f, 0});
      for (float side : {-1.0f, 1.0f}) {
        Transform* arm = &Bone("Shoulder", *spine->Parent(), {side * 0.2f, 0.2f, 0});
        for (const char* name : {"Elbow", "Hand"}) arm = &Bone(name, *arm, {side * 0.25f, 0, 0});
        Transform* leg = &Bone("Thigh", hips, {side * 0.1f, -0.1f, 0});
        for (const char* name : {"Knee", "Foot"}) leg = &Bone(name, *leg, {0, -0.4f, 0});
      }
    }
  }

  Transform& Bone(const char* name, Transform& parent, const Vector3& at) {
    Transform& bone = runtime.CreateObject(name).GetTransform();
    bone.SetParent(&parent, false);
    bone.SetLocalPosition(at);
    bone.SetLocalEulerAngles({5, 10, 0});
    bones.push_back(&bone);
    return bone;
  }

  void ReadEveryBone() const {
    for (const Transform* bone : bones) {
      benchmark::DoNotOptimize(bone->Position());
      benchmark::DoNotOptimize(bone->Rotation());
      benchmark::DoNotOptimize(bone->WorldVersion());
      benchmark::DoNotOptimize(bone->LocalToWorldMatrix());
    }
  }
};

/// Each iteration makes `change` (what moved since the last frame), then reads every bone.
template <class Change>
void Frames(benchmark::State& state, Change change) {
  Crowd crowd;
  crowd.ReadEveryBone();
  float step = 0;
  for (auto _ : state) {
    step += 0.5f;
    change(crowd, step);
    crowd.ReadEveryBone();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(crowd.bones.size()));
}

void ReadingStillFigures(benchmark::State& state) {
  Frames(state, [](Crowd&, float) {});
}
BENCHMARK(ReadingStillFigures)->Unit(benchmark::kMicrosecond);

void ReadingFiguresWhoseTopsMoved(benchmark::State& state) {
  Frames(state, [](Crowd& crowd, float step) {
    for (Transform* top : crowd.tops)
      top->SetPositionAndRotation(top->Position() + Vector3(0, 0, 0.01f), EulerDegrees({0, step, 0}));
  });
}
BENCHMARK(ReadingFiguresWhoseTopsMoved)->Unit(benchmark::kMicrosecond);

void PosingEveryBone(benchmark::State& state) {
  Frames(state, [](Crowd& crowd, float step) {
    for (Transform* bone : crowd.bones) bone->SetLocalEulerAngles({step, 10, 0});
  });
}
BENCHMARK(PosingEveryBone)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
