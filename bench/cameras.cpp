// Cost of the virtual cameras' frame over a level's camera rig: five cameras following and aiming at
// targets, each with a still noise, one live; the others wait their turn. The run's target moves
// every frame (the follow camera and the cameras on the runner's track chase it); the fight's focus
// stands until the finish. Each frame moves the target first, then runs the frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <iterator>
#include <string>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/vcam/camera_brain.h"
#include "engine/vcam/camera_noise.h"
#include "engine/vcam/vcam_system.h"
#include "engine/vcam/virtual_camera.h"

using namespace engine;

namespace {

struct Rig {
  const char* name;
  bool onTrack;  // follows the run's target, else the fight's focus
  Vector3 followOffset;
  Vector3 followDamping;
  Vector3 lookAtOffset;
  float lookAtDamping;
};

constexpr Rig kRig[] = {
    {"Follow", true, {0, 7, -9}, {0.25f, 0, 0}, {0, 1, 7}, 0},
    {"Jump Down", true, {0, 11, -6}, {0.2f, 0.2f, 0.1f}, {0, 0, 5}, 0},
    {"Bossfight", false, {6, 3.4f, -7.5f}, {0, 0, 0}, {0, 1, 0}, 0},
    {"Win", false, {-4, 5, -8}, {0.3f, 0.4f, 0.3f}, {0, 0, 5}, 0},
    {"Death", true, {2.5f, 6.5f, -13}, {0.3f, 0.3f, 0.3f}, {0, 1, 0}, 0.15f},
};

void CamerasOfALevel(benchmark::State& state, bool running) {
  Runtime runtime;
  VcamSystem::Install(runtime);
  SceneObject& main = runtime.CreateObject("Main Camera");
  main.SetTag("MainCamera");
  main.AddComponent<Camera>();
  main.AddComponent<CameraBrain>();
  Transform& target = runtime.CreateObject("Camera Target").GetTransform();
  Transform& focus = runtime.CreateObject("Focus").GetTransform();
  focus.SetPosition({0, 0, 230});
  Transform& cameras = runtime.CreateObject("Cameras").GetTransform();
  for (const Rig& rig : kRig) {
    SceneObject& object = runtime.CreateObject(rig.name);
    object.GetTransform().SetParent(&cameras, false);
    VirtualCamera& vcam = object.AddComponent<VirtualCamera>();
    vcam.priority = std::string(rig.name) == "Follow" ? 10 : 0;
    vcam.follow = vcam.lookAt = Ref<Transform>(rig.onTrack ? target : focus);
    vcam.followOffset = rig.followOffset;
    vcam.followDamping = rig.followDamping;
    vcam.lookAtOffset = rig.lookAtOffset;
    vcam.lookAtDamping = rig.lookAtDamping;
    object.AddComponent<CameraNoise>().amplitudeGain = 0;
  }
  for (int frame = 0; frame < 600; ++frame) runtime.Frame(1.0f / 60);  // every gap closed
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    if (running)
      target.SetPosition({0.5f * std::sin(0.05f * static_cast<float>(frame)), 0, 0.15f * static_cast<float>(frame)});
    runtime.Frame(1.0f / 60);
  }
  state.SetLabel(std::to_string(std::size(kRig)) + " cameras, one live");
}
BENCHMARK_CAPTURE(CamerasOfALevel, Running, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(CamerasOfALevel, TargetStill, false)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
