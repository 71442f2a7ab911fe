// Cost of the animation step over a crowd of humanoid figures on the fighters' graph, as on a level's
// track: figures that idle all in step (made in one frame), in three groups that take turns at the
// clip (made in three frames, one figure of each group after another), each in a phase of its own,
// and figures that change between idling and running every half second, so that many cross-fade.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/animator_state_graph.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/render/humanoid_rig.h"
#include "game/art/humanoid_clips.h"

using namespace engine;

namespace {

constexpr int kFigures = 24;
constexpr float kFrame = 1.0f / 60;

enum Crowd { kInStep, kInThreeGroups, kEachItsOwnPhase, kChangingStates };

void FiguresPosedByTheirClips(benchmark::State& state, Crowd crowd) {
  const std::shared_ptr<AnimatorStateGraph> graph = art::RegisterHumanoidAnimations();
  Runtime runtime;
  std::vector<Animator*> animators;
  // A figure of each group joins at a time, so that the groups take turns at the clip.
  const int frames = crowd == kInStep ? 1 : crowd == kInThreeGroups ? 3 : kFigures;
  for (int i = 0; i < kFigures; ++i) {
    HumanoidRig rig = BuildHumanoidRig(runtime, "Figure " + std::to_string(i), {});
    SceneObject& root = *rig.root.Get();
    root.GetTransform().SetPosition({static_cast<float>(i % 4), 0, 2.0f * static_cast<float>(i / 4)});
    root.SetActive(false);
    Animator& animator = root.AddComponent<Animator>();
    animator.SetRuntimeAnimatorController(graph);
    animators.push_back(&animator);
  }
  for (int f = 0; f < frames; ++f) {
    for (int i = f; i < kFigures; i += frames) animators[static_cast<size_t>(i)]->Owner().SetActive(true);
    runtime.Frame(kFrame);
  }
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    if (crowd == kChangingStates && frame % 30 == 0) {
      for (size_t i = 0; i < animators.size(); ++i)
        animators[i]->SetBool("IsWalk", (frame / 30 + static_cast<int>(i)) % 2 == 0);
    }
    runtime.Frame(kFrame);
  }
  state.SetItemsProcessed(state.iterations() * kFigures);
}

BENCHMARK_CAPTURE(FiguresPosedByTheirClips, InStep, kInStep);
BENCHMARK_CAPTURE(FiguresPosedByTheirClips, InThreeGroups, kInThreeGroups);
BENCHMARK_CAPTURE(FiguresPosedByTheirClips, EachItsOwnPhase, kEachItsOwnPhase);
BENCHMARK_CAPTURE(FiguresPosedByTheirClips, ChangingStates, kChangingStates);

}  // namespace

BENCHMARK_MAIN();
