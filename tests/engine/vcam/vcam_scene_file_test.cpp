// The virtual camera components as a level designer writes them in a scene file.
#include <gtest/gtest.h>

#include "engine/content/content_folder.h"
#include "engine/content/scene_file.h"
#include "engine/render/camera.h"
#include "engine/render/render_components.h"
#include "engine/vcam/camera_brain.h"
#include "engine/vcam/camera_noise.h"
#include "engine/vcam/vcam_components.h"
#include "engine/vcam/vcam_system.h"
#include "engine/vcam/virtual_camera.h"
#include "tests/support/test_runtime.h"

using namespace engine;

namespace {

TEST(VcamSceneFile, CamerasRigAndNoiseLoadFromAFileAndFilm) {
  // The JSON names its components by class, so the classes have to be registered before the text
  // is loaded.
  RegisterVcamComponents();
  RegisterRenderComponents();
  Runtime runtime;
  VcamSystem::Install(runtime);
  Scene& scene = runtime.Scenes().CreateScene("level_1");
  const auto faults = LoadSceneText(scene, ContentFolder("."), "level_1.json", R"({"objects": [
    {"name": "Runner", "position": [0, 0, 4]},
    {"name": "Main Camera", "tag": "MainCamera",
     "components": {"Camera": {}, "CameraBrain": {"defaultBlendTime": 0.5, "defaultBlendStyle": "Linear"}}},
    {"name": "Follow", "components": {
      "VirtualCamera": {"priority": 10, "follow": "Runner", "followOffset": [0, 3, -6], "lookAt": "Runner",
                        "lens": {"fieldOfView": 50}},
      "CameraNoise": {"amplitudeGain": 0, "frequencyGain": 2}}},
    {"name": "Boss", "position": [0, 10, 0], "components": {"VirtualCamera": {"priority": 0}}}
  ]})");
  // The streamed message is evaluated just when the assertion fails, so front() is not called on
  // an empty list.
  ASSERT_TRUE(faults.empty()) << faults.front();
  testing_support::RunFrames(runtime, 2);
  const auto* follow = runtime.Find("Follow")->GetComponent<VirtualCamera>();
  ASSERT_NE(follow, nullptr);
  EXPECT_EQ(follow->Noise()->frequencyGain, 2);
  const CameraBrain* brain = runtime.Find("Main Camera")->GetComponent<CameraBrain>();
  // Follow wins with priority 10 against the 0 of Boss.
  EXPECT_EQ(brain->ActiveVirtualCamera(), follow);
  const Camera* camera = runtime.Find("Main Camera")->GetComponent<Camera>();
  // The runner at (0, 0, 4) plus the offset (0, 3, -6) gives (0, 3, -2). The comparison can be
  // exact because the noise has an amplitude gain of 0.
  EXPECT_EQ(camera->GetTransform().Position(), Vector3(0, 3, -2));
  EXPECT_FLOAT_EQ(camera->fieldOfView, 50);

  // A fractional priority must be reported as a fault, not rounded. The single message has to lead
  // a designer to the file, object, component and field; the search leaves the rest of its wording
  // free.
  const auto bad = LoadSceneText(scene, ContentFolder("."), "bad.json",
                                 R"({"objects": [{"name": "X", "components": {"VirtualCamera": {"priority": 1.5}}}]})");
  ASSERT_EQ(bad.size(), 1u);
  EXPECT_NE(bad[0].find("bad.json: object \"X\", component VirtualCamera, field \"priority\""), std::string::npos)
      << bad[0];
}

}  // namespace
