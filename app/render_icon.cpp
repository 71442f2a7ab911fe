// longstride_icon SIZE FILE: draws the game's icon, the runner seen from the front on a piece of the
// track under the day sky, with the game's own offscreen renderer, and writes it as a SIZE x SIZE PNG.
// The package's icons in packaging/ are made by it (target longstride_icons).
#include <charconv>
#include <cstdio>
#include <string>

#include "engine/content/content_folder.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/platform/platform.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "game/art/environments.h"
#include "game/art/humanoid.h"
#include "game/art/track.h"

namespace {

constexpr float kLegGrowth = 0.6f;

// The skies are content: the icon takes the first of the source tree's skies file, the day sky.
engine::Status BuildPortrait(engine::Runtime& runtime) {
  if (engine::Status skies = art::LoadSkies(engine::ContentFolder(LONGSTRIDE_SOURCE_CONTENT)); !skies) return skies;
  if (art::EnvironmentLooks().empty()) return engine::Status::Fail("the skies file of the content holds no sky");
  const art::EnvironmentLook& day = art::EnvironmentLooks()[0];
  engine::RenderSettings::skybox = day.sky;
  engine::RenderSettings::fog = false;
  engine::RenderSettings::ambientLight = {0.6f, 0.6f, 0.66f};

  // In front of the runner and a little to its right, at chest height: the face, shirt and long legs.
  engine::SceneObject& eye = runtime.CreateObject("Camera");
  eye.SetTag("MainCamera");
  eye.GetTransform().SetPosition({-1.2f, 1.7f, -3.6f});
  eye.GetTransform().LookAt({0, 1.2f, 0});
  engine::Camera& camera = eye.AddComponent<engine::Camera>();
  camera.clearFlags = engine::CameraClear::Skybox;
  camera.fieldOfView = 40;

  engine::SceneObject& sun = runtime.CreateObject("Sun");
  sun.GetTransform().SetLocalEulerAngles({45, 20, 0});
  sun.AddComponent<engine::Light>().intensity = 0.8f;

  art::TrackLook track;
  track.length = 30;
  art::BuildTrack(runtime, track).GetTransform().SetPosition({0, 0, -15});
  // Long legs, as a good run grows them: the game's name.
  const art::HumanoidLook look = art::HumanoidLook::RunnerA();
  art::Humanoid runner = art::BuildHumanoid(runtime, look);
  runner.legMeshL->SetBlendShapeWeight(0, kLegGrowth * 100);
  runner.legMeshR->SetBlendShapeWeight(0, kLegGrowth * 100);
  runner.model->GetTransform().SetLocalPosition({0, art::LegGrowth(look) * kLegGrowth, 0});
  runner.legsMaterial->SetFloat("_Mutation", kLegGrowth);
  runner.root->AddComponent<engine::BlobShadow>();
  return engine::Status::Ok();
}

}  // namespace

int main(int argc, char** argv) {
  int size = 0;
  const std::string sizeText = argc == 3 ? argv[1] : "";
  auto [end, error] = std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size);
  if (argc != 3 || error != std::errc() || end != sizeText.data() + sizeText.size() || size < 16 || size > 4096) {
    std::fprintf(stderr, "usage: longstride_icon SIZE FILE   (SIZE in pixels, 16 to 4096)\n");
    return 2;
  }
  engine::HeadlessOptions options;
  options.width = size;
  options.height = size;
  options.samples = 4;
  auto platform = engine::Platform::CreateHeadless(options);
  if (!platform) {
    std::fprintf(stderr, "longstride_icon: no offscreen GL context: %s\n", platform.Error().c_str());
    return 1;
  }
  engine::Runtime runtime;
  if (engine::Status built = BuildPortrait(runtime); !built) {
    std::fprintf(stderr, "longstride_icon: %s\n", built.Error().c_str());
    return 1;
  }
  // The second frame: shadows and skinned meshes settle in late hooks of the first.
  platform.Value()->RunFrame(runtime);
  platform.Value()->RunFrame(runtime);
  auto frame = platform.Value()->CaptureFrame();
  if (!frame) {
    std::fprintf(stderr, "longstride_icon: %s\n", frame.Error().c_str());
    return 1;
  }
  if (engine::Status saved = frame.Value().SavePng(argv[2]); !saved) {
    std::fprintf(stderr, "longstride_icon: %s\n", saved.Error().c_str());
    return 1;
  }
  return 0;
}
