// The game's own runner (prefabs/player.json) among what every run on the track needs, for the tests
// of the things it meets: the damage overlay, the haptics limiter, the camera rig with its shaker.
#pragma once

#include <string>

#include "engine/core/random.h"
#include "engine/device/haptics.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/ui_image.h"
#include "engine/vcam/camera_noise.h"
#include "game/economy/upgrade_button_power_legs.h"
#include "game/player/character_player.h"
#include "game/player/player_controller.h"
#include "game/track/custom_ragdoll.h"
#include "tests/game/game_fixture.h"
#include "tests/game/player/runner_scene.h"

namespace hazard_run {

using namespace engine;

/// What every run needs around the runner: the damage overlay, the haptics limiter's reset and the
/// camera rig with its shaker.
inline constexpr const char* kSurroundings = R"(
  {"name": "Damage Overlay", "components": {
    "UiImage": {"color": [1, 0.1, 0.1, 0]},
    "ImageChangeColor": {"currentImage": "Damage Overlay", "targetColor": [1, 0.1, 0.1, 0.5]},
    "UiTakeDamage": {"currentImageChanger": "Damage Overlay"}}},
  {"name": "Taptic", "components": {"Taptic": {}}},
  {"name": "Cameras", "components": {
    "CamerasController": {"camerasList": ["Cameras/Follow", "Cameras/Jump"], "followCamera": "Cameras/Follow",
                          "jumpDownCamera": "Cameras/Jump"},
    "CinemaScreenShaker": {"virtualCamera": "Cameras/Follow"}},
   "children": [
     {"name": "Follow", "components": {"VirtualCamera": {"priority": 0}, "CameraNoise": {"amplitudeGain": 0}}},
     {"name": "Jump", "components": {"VirtualCamera": {"priority": 0}, "CameraNoise": {"amplitudeGain": 0}}}
   ]},
  {"prefab": "prefabs/player.json", "position": [0, 0, 0]},
)";

// Each run starts from a fresh game state (the pulse limiter, the recorded haptics), as the cases of a
// table run one after another within one test.
class HazardRun : FreshGameState, public runner_scene::RunnerScene {
 public:
  /// The surroundings, the runner at the origin facing +z, and `placements` (scene objects, comma
  /// separated); the runner's legs set to `legs` at once; the run not yet started.
  HazardRun(const std::string& placements, float legs) {
    Haptics::Main().SetLogging(false);
    Random::InitState(17);
    Load(std::string(R"({"objects": [)") + kSurroundings + placements + "]}");
    player = &Get<PlayerController>("Player");
    overlay = &Get<UiImage>("Damage Overlay");
    follow = &Get<CameraNoise>("Cameras/Follow");
    jump = &Get<CameraNoise>("Cameras/Jump");
    Steps(1);
    UpgradeButtonPowerLegs::coeffPowerLegs = legs;
    for (const char* look : {"Player/Characters/RunnerA", "Player/Characters/RunnerB"})
      Get<CharacterPlayer>(look).currentLegs->CallChangeDefaultValue(false);
    UpgradeButtonPowerLegs::coeffPowerLegs = 0;
    Steps(22);
  }

  void Run() { player->SetMovingState(true); }
  /// Steps until `done` holds (true) or `limit` steps have passed (false).
  template <class Done>
  bool StepUntil(Done done, int limit = 300) {
    for (int i = 0; i < limit; ++i) {
      Steps(1);
      if (done()) return true;
    }
    return false;
  }

  bool Flashed() const { return overlay->color.a > 0; }
  bool Slowed() const { return player->coeffSlowByFactors() < 1; }
  int MediumPulses() const {
    int count = 0;
    for (HapticRequest request : Haptics::Main().Requests()) count += request == HapticRequest::MediumImpact;
    return count;
  }
  /// How often the shown look's animator was asked for `trigger`.
  int Requests(const char* trigger) {
    int count = 0;
    for (const AnimatorRecord& record : Get<Animator>("Player/Characters/RunnerA").History())
      count += record.parameter == trigger;
    return count;
  }
  static bool AllKinematic(const CustomRagdoll& ragdoll) {
    for (const auto& body : ragdoll.rigidBodiesComponents)
      if (!body->IsKinematic()) return false;
    return true;
  }
  static bool NoneKinematic(const CustomRagdoll& ragdoll) {
    for (const auto& body : ragdoll.rigidBodiesComponents)
      if (body->IsKinematic()) return false;
    return true;
  }

  PlayerController* player = nullptr;
  UiImage* overlay = nullptr;
  CameraNoise* follow = nullptr;
  CameraNoise* jump = nullptr;
};

}  // namespace hazard_run
