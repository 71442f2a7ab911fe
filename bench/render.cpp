// CPU time per rendered frame of a level-sized scene (about 500 renderers: walls of bricks, gates,
// pickups, runners, enemies, the boss, the track), once through the recording device (the render
// system's own work: culling, sorting, batching, text and particles) and once on the offscreen
// GLES 3 context (the whole frame, with Mesa's software rasteriser where there is no GPU).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/recording_device.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_system.h"
#include "game/art/brick_wall.h"
#include "game/art/environments.h"
#include "game/art/gate.h"
#include "game/art/humanoid.h"
#include "game/art/pickups.h"
#include "game/art/track.h"

using namespace engine;
using namespace art;

namespace {

int BuildLevel(Runtime& runtime) {
  // The shipped skies, first of them the day.
  if (EnvironmentLooks().empty()) (void)LoadSkies(ContentFolder(LONGSTRIDE_CONTENT_DIR));
  const EnvironmentLook& look = EnvironmentLooks().at(0);
  RenderSettings::skybox = look.sky;
  RenderSettings::fog = true;
  RenderSettings::fogColor = look.fogColor;
  RenderSettings::fogStartDistance = 30;
  RenderSettings::fogEndDistance = 140;

  SceneObject& cameraObject = runtime.CreateObject("Camera");
  cameraObject.SetTag("MainCamera");
  cameraObject.GetTransform().SetPosition({0, 5, -5.5f});
  cameraObject.GetTransform().LookAt({0, 1.2f, 7});
  cameraObject.AddComponent<Camera>().farClipPlane = 200;
  SceneObject& sun = runtime.CreateObject("Sun");
  sun.GetTransform().SetLocalEulerAngles({50, -35, 0});
  sun.AddComponent<Light>();

  TrackLook track;
  track.length = 160;
  BuildTrack(runtime, track).GetTransform().SetPosition({0, 0, -10});
  for (int i = 0; i < 12; ++i) {
    BrickWallLook wall;
    wall.rows = 5;
    wall.columns = 6;
    BuildBrickWall(runtime, wall).GetTransform().SetPosition({i % 2 ? 1.2f : -1.2f, 0, 14.0f + 11.0f * i});
  }
  for (int i = 0; i < 6; ++i) {
    GateLook good, bad;
    // Appended, as "+" + std::string trips GCC 12's -Wrestrict false positive.
    good.label = "+";
    good.label += std::to_string(10 * (i + 1));
    bad.label = "-";
    bad.label += std::to_string(5 * (i + 1));
    bad.positive = false;
    BuildGate(runtime, good).GetTransform().SetPosition({-1.45f, 0, 9.0f + 22.0f * i});
    BuildGate(runtime, bad).GetTransform().SetPosition({1.45f, 0, 9.0f + 22.0f * i});
  }
  for (int i = 0; i < 20; ++i) {
    BuildGem(runtime).GetTransform().SetPosition({-1.5f, 0.6f, 4.0f + 6.0f * i});
    BuildCoin(runtime).GetTransform().SetPosition({1.5f, 0.6f, 4.0f + 6.0f * i});
  }
  BuildHumanoid(runtime, HumanoidLook::RunnerA()).root->GetTransform().SetPosition({-0.8f, 0, 1.5f});
  Humanoid b = BuildHumanoid(runtime, HumanoidLook::RunnerB());
  b.root->GetTransform().SetPosition({0.8f, 0, 1.5f});
  b.legMeshL->SetBlendShapeWeight(0, 40);
  b.legMeshR->SetBlendShapeWeight(0, 40);
  for (int i = 0; i < 5; ++i)
    BuildHumanoid(runtime, HumanoidLook::Enemy()).root->GetTransform().SetPosition({-2.0f + i, 0, 30.0f + 20 * i});
  BuildHumanoid(runtime, HumanoidLook::Boss()).root->GetTransform().SetPosition({0, 0, 140});
  SceneObject& sparks = runtime.CreateObject("Sparks");
  sparks.GetTransform().SetPosition({0, 0.2f, 1.5f});
  ParticleSystem& effect = sparks.AddComponent<ParticleSystem>();
  effect.looping = true;
  effect.emissionRate = 60;
  effect.Play();

  int renderers = 0;
  for (const auto& object : runtime.Objects())
    renderers += static_cast<int>(object->GetComponents<MeshRenderer>().size());
  return renderers;
}

void ReportStats(benchmark::State& state, const RenderStats& stats, int renderers) {
  state.counters["renderers"] = renderers;
  state.counters["drawCalls"] = stats.drawCalls;
  state.counters["meshDraws"] = stats.meshDraws;
  state.counters["instances"] = stats.instances;
  state.counters["culled"] = stats.culled;
  state.counters["triangles"] = stats.triangles;
}

void BM_LevelFrameRecording(benchmark::State& state) {
  Screen::width = 540;
  Screen::height = 960;
  Runtime runtime;
  RecordingDevice device;
  RenderSystem renderer(device);
  renderer.Attach(runtime);
  const int renderers = BuildLevel(runtime);
  for (int i = 0; i < 10; ++i) runtime.Frame(1.0f / 60);
  for (auto _ : state) runtime.Frame(1.0f / 60);
  ReportStats(state, renderer.Stats(), renderers);
  renderer.Detach();
  RenderSettings::Reset();
}
BENCHMARK(BM_LevelFrameRecording)->Unit(benchmark::kMicrosecond);

void BM_LevelFrameGles(benchmark::State& state) {
  HeadlessOptions options;
  options.width = 540;
  options.height = 960;
  options.samples = static_cast<int>(state.range(0));
  auto platform = Platform::CreateHeadless(options);
  if (!platform) {
    state.SkipWithError(platform.Error().c_str());
    return;
  }
  Runtime runtime;
  const int renderers = BuildLevel(runtime);
  for (int i = 0; i < 10; ++i) platform.Value()->RunFrame(runtime);
  for (auto _ : state) {
    platform.Value()->RunFrame(runtime);
    // Reading the frame back waits for the rasteriser, so the time is the whole frame's.
    benchmark::DoNotOptimize(platform.Value()->CaptureFrame());
  }
  ReportStats(state, platform.Value()->Renderer()->Stats(), renderers);
  RenderSettings::Reset();
}
BENCHMARK(BM_LevelFrameGles)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
