// The camera rig: which virtual camera is live after each switch, the jump camera's timed return, and
// the shakes through the live camera's noise.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/vcam/camera_brain.h"
#include "engine/vcam/camera_noise.h"
#include "engine/vcam/vcam_system.h"
#include "engine/vcam/virtual_camera.h"
#include "game/feel/cameras_controller.h"
#include "game/feel/cinema_screen_shaker.h"
#include "game/feel/screen_shaker.h"
#include "tests/game/game_fixture.h"
#include "tests/support/test_runtime.h"

using namespace engine;

namespace {

// Each test builds a fresh scene with a main camera and its brain, and most wake a rig of four
// virtual cameras, then read what the rig leaves behind: priorities, the current camera, the
// brain's active camera and the noise gains. A switch writes priorities at once, while the brain's
// choice is read after a frame. A shake goes through the shaker to the noise of the camera that is
// live at that moment. Time is driven by hand, in render frames for the jump return and in single
// physics steps for the shakes.
class CameraRigTest : public ::testing::Test, FreshGameState {
 protected:
  CameraRigTest() {
    VcamSystem::Install(runtime);
    SceneObject& real = runtime.CreateObject("Main Camera");
    real.SetTag("MainCamera");
    real.AddComponent<Camera>();
    brain = &real.AddComponent<CameraBrain>();
    // Without a blend a switch is a cut, so a single frame after it is enough before the brain's
    // active camera is compared.
    brain->defaultBlendTime = 0;
  }

  VirtualCamera* MakeCamera(const char* name, bool withNoise = true) {
    SceneObject& object = runtime.CreateObject(name);
    VirtualCamera& camera = object.AddComponent<VirtualCamera>();
    // Everything starts at 0, so a 10 seen later was written by the rig, or by the test itself in
    // the Tutorial case.
    camera.priority = 0;
    // The gain starts at 0 so that a non-zero gain later can only come from a shake.
    if (withNoise) object.AddComponent<CameraNoise>().amplitudeGain = 0;
    return &camera;
  }

  /// The four cameras and the rig, woken together as a scene file wakes them.
  void BuildRig(bool withShaker = true) {
    // The batch holds back waking until the end of this scope. The rig turns the follow camera
    // live as it wakes, so its list and camera fields have to be filled by then.
    Runtime::CreationBatch batch(runtime);
    follow = MakeCamera("Follow");
    jump = MakeCamera("Jump Down");
    boss = MakeCamera("Bossfight");
    win = MakeCamera("Win", false);
    SceneObject& cameras = runtime.CreateObject("Cameras");
    rig = &cameras.AddComponent<CamerasController>();
    // Same order as Priorities() reports, so {0, 0, 10, 0} means the bossfight camera is live.
    rig->camerasList = {follow, jump, boss, win};
    rig->followCamera = follow;
    rig->jumpDownCamera = jump;
    rig->bossfightCamera = boss;
    rig->winCamera = win;
    // With `withShaker` false the pointer stays null, so such a test must not touch `shaker`.
    if (withShaker) shaker = &cameras.AddComponent<CinemaScreenShaker>();
  }

  // Dereferences all four cameras, so BuildRig must have run. A fifth camera, such as the death
  // camera, needs its own check.
  std::vector<int> Priorities() const { return {follow->priority, jump->priority, boss->priority, win->priority}; }
  void Frame() { runtime.Frame(testing_support::kFrame); }
  /// One frame holding exactly one physics step.
  void Step() { runtime.Frame(Time::fixedDeltaTime); }

  // Built after the FreshGameState base and destroyed before it. The raw pointers below refer to
  // objects living in this runtime and own nothing.
  Runtime runtime;
  CameraBrain* brain = nullptr;
  VirtualCamera *follow = nullptr, *jump = nullptr, *boss = nullptr, *win = nullptr;
  CamerasController* rig = nullptr;
  CinemaScreenShaker* shaker = nullptr;
};

TEST_F(CameraRigTest, EachSwitchLeavesExactlyTheChosenCameraLive) {
  BuildRig();
  EXPECT_EQ(Priorities(), (std::vector<int>{10, 0, 0, 0})) << "the follow camera is live from the rig's creation";
  EXPECT_EQ(rig->currentCamera(), follow);

  struct Case {
    void (*turn)(CamerasController&);
    VirtualCamera* expected;
    std::vector<int> priorities;
  };
  // The cases share one rig, so each switch starts from the camera of the case before. The last
  // one returns to the follow camera and so shows that the win camera gives up its 10.
  const Case cases[] = {
      {[](CamerasController& r) { r.TurnToBossfightCamera(); }, boss, {0, 0, 10, 0}},
      {[](CamerasController& r) { r.TurnToWinCamera(); }, win, {0, 0, 0, 10}},
      {[](CamerasController& r) { r.TurnFollowCamera(); }, follow, {10, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    c.turn(*rig);
    Frame();
    EXPECT_EQ(Priorities(), c.priorities);
    EXPECT_EQ(rig->currentCamera(), c.expected);
    EXPECT_EQ(brain->ActiveVirtualCamera(), c.expected) << "the brain films the chosen camera";
  }
}

TEST_F(CameraRigTest, TheChosenCameraBeatsAnUnmanagedCameraOfTheSamePriority) {
  BuildRig();
  VirtualCamera* tutorial = MakeCamera("Tutorial");
  tutorial->priority = 10;  // enabled after the follow camera, so it would win the tie
  // Tutorial is not in camerasList and was enabled last. Setting the bossfight camera to 10 alone
  // would only tie with it, so the switch also has to put its choice ahead among equals.
  rig->TurnToBossfightCamera();
  Frame();
  EXPECT_EQ(brain->ActiveVirtualCamera(), boss);
}

TEST_F(CameraRigTest, AnEmptyChoiceLeavesEveryManagedCameraAtZero) {
  BuildRig();
  // A null choice still lowers the others: the follow camera drops from 10 to 0 and nothing takes
  // its place.
  rig->bossfightCamera = nullptr;
  rig->TurnToBossfightCamera();
  EXPECT_EQ(Priorities(), (std::vector<int>{0, 0, 0, 0}));
  EXPECT_EQ(rig->currentCamera(), nullptr);
}

TEST_F(CameraRigTest, TheDeathCameraTurnsLiveAimedAtTheFallingBodyOrNothingChangesWithoutOne) {
  BuildRig();
  SceneObject& body = runtime.CreateObject("Thrown Runner");
  // Unlike an empty bossfight choice, a missing death camera must stop the call before any
  // priority is lowered, or the follow camera would read 0 here.
  rig->TurnToDeathCamera(&body.GetTransform());
  EXPECT_EQ(Priorities(), (std::vector<int>{10, 0, 0, 0})) << "a level without a death camera keeps filming";
  EXPECT_EQ(rig->currentCamera(), follow);

  VirtualCamera* death = MakeCamera("Death");
  rig->camerasList.push_back(death);
  rig->deathCamera = death;
  rig->TurnToDeathCamera(&body.GetTransform());
  Frame();
  EXPECT_EQ(Priorities(), (std::vector<int>{0, 0, 0, 0}));
  EXPECT_EQ(death->priority, 10);
  EXPECT_EQ(death->lookAt.Get(), &body.GetTransform()) << "it watches the body it was given";
  EXPECT_EQ(brain->ActiveVirtualCamera(), death);
  rig->TurnToDeathCamera(nullptr);
  EXPECT_EQ(death->lookAt.Get(), &body.GetTransform()) << "no body keeps the aim it had";
}

TEST_F(CameraRigTest, JumpCameraReturnsToFollowAfterPointSixScaledSeconds) {
  for (float scale : {1.0f, 0.5f}) {
    SCOPED_TRACE(scale);
    // The second pass builds another rig in the same runtime, and the members then point to the
    // new cameras.
    BuildRig();
    Time::timeScale = scale;
    rig->TurnJumpCameraAndResetFollow();
    EXPECT_EQ(rig->currentCamera(), jump) << "at once";
    const float realSeconds = 0.6f / scale;
    // Two frames short of the return: at scale 1 about 36 - 2 = 34 frames, at scale 0.5 about 72 -
    // 2 = 70. The four frames run afterwards cross the moment from the other side, which leaves
    // room for float rounding.
    const int before = static_cast<int>(realSeconds / testing_support::kFrame) - 2;
    testing_support::RunFrames(runtime, before);
    EXPECT_EQ(rig->currentCamera(), jump) << "still down at " << Time::time << " scaled s";
    testing_support::RunFrames(runtime, 4);
    EXPECT_EQ(rig->currentCamera(), follow) << "back at " << Time::time << " scaled s";
    EXPECT_EQ(Priorities(), (std::vector<int>{10, 0, 0, 0}));
  }
}

TEST_F(CameraRigTest, TwoJumpsEachReturnOnTheirOwnClock) {
  BuildRig();
  rig->TurnJumpCameraAndResetFollow();
  testing_support::RunFrames(runtime, 12);  // 0.2 s
  rig->TurnJumpCameraAndResetFollow();
  testing_support::RunFrames(runtime, 26);  // 0.63 s after the first
  EXPECT_EQ(rig->currentCamera(), follow) << "the first jump's return is not cancelled by the second";
  // The second jump is 26 frames old here, about 0.43 s. Twelve more make 0.63 s, so its pending
  // return fires and takes over even from the bossfight camera chosen in between.
  rig->TurnToBossfightCamera();
  testing_support::RunFrames(runtime, 12);  // past the second jump's 0.6 s
  EXPECT_EQ(rig->currentCamera(), follow) << "the second jump's return still comes";
}

TEST_F(CameraRigTest, ShakeStrengthsAreEightTimesTheirCoefficient) {
  BuildRig();
  // The shaker looks for its camera in its first frame, so that frame has to pass before the
  // shakes.
  Frame();
  struct Case {
    void (*shake)(CinemaScreenShaker&);
    float gain;
  };
  const Case cases[] = {
      {[](CinemaScreenShaker& s) { s.ShakeItLight(); }, 4},
      {[](CinemaScreenShaker& s) { s.ShakeIt(1); }, 8},
      {[](CinemaScreenShaker& s) { s.ShakeItHard(); }, 16},
      {[](CinemaScreenShaker& s) { s.ShakeIt(0.25f); }, 2},
  };
  // No frame runs between the shakes, so each gain must replace the last: light then normal reads
  // 8, not 4 + 8 = 12.
  for (const Case& c : cases) {
    c.shake(*shaker);
    EXPECT_FLOAT_EQ(follow->Noise()->amplitudeGain, c.gain);
    EXPECT_FLOAT_EQ(shaker->shakeTime, 0.15f);
  }
}

TEST_F(CameraRigTest, AShakeHoldsItsGainThenDropsToZeroInOneStep) {
  BuildRig();
  Frame();
  shaker->ShakeIt(1);
  CameraNoise& noise = *follow->Noise();
  const float frequency = noise.frequencyGain;
  int fullSteps = 0;
  // The bound of 100 ends the loop if the gain never drops, so a failure shows up in the checks
  // below instead of hanging.
  while (noise.amplitudeGain == 8 && fullSteps < 100) {
    Step();
    // Checked again after the step so that the step that ends the shake is not counted.
    if (noise.amplitudeGain == 8) ++fullSteps;
  }
  EXPECT_EQ(noise.amplitudeGain, 0) << "no ramp: full gain, then none";
  // 0.15 s of 0.02 s steps: 7 steps still above zero, the 8th ends it.
  EXPECT_EQ(fullSteps, 7);
  EXPECT_EQ(noise.frequencyGain, frequency);
}

TEST_F(CameraRigTest, ASecondShakeRestartsTheTimerWithItsOwnGain) {
  BuildRig();
  Frame();
  shaker->ShakeIt(1);
  for (int i = 0; i < 5; ++i) Step();  // 0.1 s
  shaker->ShakeItLight();
  EXPECT_FLOAT_EQ(follow->Noise()->amplitudeGain, 4) << "replaced, not added";
  // Had the first timer kept running, the gain would have dropped at the third of these steps,
  // 0.16 s after the first shake. Seven steps are 0.14 s of the second shake, and the eighth
  // passes its 0.15 s.
  for (int i = 0; i < 7; ++i) Step();  // 0.24 s after the first shake
  EXPECT_FLOAT_EQ(follow->Noise()->amplitudeGain, 4) << "the second shake's 0.15 s are not over";
  Step();
  EXPECT_EQ(follow->Noise()->amplitudeGain, 0);
}

TEST_F(CameraRigTest, ShakesReachTheCameraThatIsLiveNow) {
  BuildRig();
  Frame();
  rig->TurnToBossfightCamera();
  // This component is told to shake before it has had a frame of its own. The shake still lands on
  // the bossfight camera and updates `shaker`, so it goes through the CinemaScreenShaker already
  // in the scene.
  ScreenShaker& second = runtime.CreateObject("Shaker").AddComponent<ScreenShaker>();
  second.ShakeIt();
  EXPECT_FLOAT_EQ(boss->Noise()->amplitudeGain, 8);
  EXPECT_EQ(follow->Noise()->amplitudeGain, 0);
  EXPECT_EQ(shaker->virtualCamera, boss);

  rig->TurnToWinCamera();  // a camera without noise: nothing shakes, nothing breaks
  shaker->ShakeItHard();
  EXPECT_EQ(shaker->ChannelPerlin(), nullptr);
  // Ten steps are 0.2 s, longer than a 0.15 s shake. A shaker still writing to the bossfight noise
  // would have set it to 0 by now.
  for (int i = 0; i < 10; ++i) Step();
  EXPECT_FLOAT_EQ(boss->Noise()->amplitudeGain, 8) << "the old camera is no longer driven";
}

TEST_F(CameraRigTest, WithoutAnyCameraTheShakerLogsOnceAndShakesNothing) {
  BuildRig();
  // Clearing the field alone would leave the old camera current; the switch that follows makes the
  // current camera null. Both must precede the first frame, or the shaker would find the follow
  // camera.
  rig->followCamera = nullptr;
  rig->TurnFollowCamera();
  LogCapture log;
  Frame();  // the shaker's first frame: no camera of its own, none live
  EXPECT_EQ(log.Count("CinemaScreenShaker InitStart virtualCamera==null"), 1);
  EXPECT_EQ(shaker->ChannelPerlin(), nullptr);
  shaker->ShakeIt(1);
  Step();
  // The win camera is left out because it has no noise to read.
  for (VirtualCamera* camera : {follow, jump, boss}) EXPECT_EQ(camera->Noise()->amplitudeGain, 0);
}

TEST_F(CameraRigTest, WithoutItsOwnCameraTheShakerTakesTheLiveOneAtItsFirstFrame) {
  BuildRig();
  // Done before the first frame, so the shaker picks up the bossfight camera and not the follow
  // camera live since creation.
  rig->TurnToBossfightCamera();
  LogCapture log;
  Frame();
  EXPECT_EQ(shaker->virtualCamera, boss);
  EXPECT_EQ(shaker->ChannelPerlin(), boss->Noise());
  // The message reports the shaker's own empty field, so it appears even though a live camera is
  // then found.
  EXPECT_EQ(log.Count("CinemaScreenShaker InitStart virtualCamera==null"), 1);
  // Shake takes the gain as given, without the factor of eight. Its 0.05 s last two steps (0.04 s)
  // and end on the third (0.06 s).
  shaker->Shake(3, 0.05f);
  EXPECT_FLOAT_EQ(boss->Noise()->amplitudeGain, 3);
  for (int i = 0; i < 3; ++i) Step();
  EXPECT_EQ(boss->Noise()->amplitudeGain, 0);
}

TEST_F(CameraRigTest, KeySShakesOnlyWhereThereIsAKeyboard) {
  BuildRig();
  Frame();
  // One key press serves both frames, with no release in between, so touchSupported is the only
  // thing that differs between the two checks.
  Input::Push({InputEvent::Type::KeyDown, 0, {0, 0}, Key::S});
  Input::touchSupported = true;
  Frame();
  EXPECT_EQ(follow->Noise()->amplitudeGain, 0) << "a touch device ignores the development key";
  Input::touchSupported = false;
  Frame();
  EXPECT_FLOAT_EQ(follow->Noise()->amplitudeGain, 8);
}

TEST_F(CameraRigTest, ANewerRigReplacesTheOlder) {
  BuildRig(false);
  // Kept aside because the next BuildRig overwrites `rig`.
  CamerasController* first = rig;
  BuildRig(false);
  EXPECT_EQ(CamerasController::Instance(), rig);
  EXPECT_NE(CamerasController::Instance(), first);
}

}  // namespace
