// Virtual cameras: which one is live, how the brain blends to it, following and aiming with damping,
// and the noise that shakes it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>

#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/vcam/camera_brain.h"
#include "engine/vcam/camera_noise.h"
#include "engine/vcam/vcam_system.h"
#include "engine/vcam/virtual_camera.h"
#include "tests/support/fresh_process.h"
#include "tests/support/test_runtime.h"

using namespace engine;
using testing_support::RunFrames;

namespace {

// Runs virtual cameras through simulated frames and checks what the brain makes of them on the
// real camera. The fixture installs the camera system and puts a camera and a brain on one object;
// each test then adds virtual cameras, changes priorities, targets or settings, runs frames and
// reads the result. A change shows only after the next frame. The expected numbers rest on sixty
// frames to the second, and a blend stands at its very start in the frame that switches cameras,
// so half a second of blending takes 31 frames. Several tests compare floats exactly, because a
// camera at rest must not drift by even a bit.
class VcamTest : public ::testing::Test, testing_support::FreshProcessState {
 protected:
  VcamTest() {
    VcamSystem::Install(runtime);
    SceneObject& main = runtime.CreateObject("Main Camera");
    main.SetTag("MainCamera");
    camera = &main.AddComponent<Camera>();
    brain = &main.AddComponent<CameraBrain>();
  }

  // The object is placed before the component is added, so the virtual camera never exists at a
  // wrong position. Cameras made in sequence are also activated in sequence, which decides ties of
  // priority.
  VirtualCamera& MakeCamera(const std::string& name, int priority, const Vector3& position = {0, 0, 0}) {
    SceneObject& object = runtime.CreateObject(name);
    object.GetTransform().SetPosition(position);
    VirtualCamera& vcam = object.AddComponent<VirtualCamera>();
    vcam.priority = priority;
    return vcam;
  }

  Runtime runtime;
  Camera* camera = nullptr;
  CameraBrain* brain = nullptr;
};

TEST_F(VcamTest, TheHighestPriorityIsLiveAndTiesGoToTheLatestActivated) {
  VirtualCamera& follow = MakeCamera("Follow", 10);
  VirtualCamera& boss = MakeCamera("Boss", 12);
  VirtualCamera& win = MakeCamera("Win", 12);
  struct Step {
    std::string what;
    std::function<void()> change;
    VirtualCamera* live;
  };
  // The steps build on each other. For example, once "follow" is off, "win" beats "boss" at 12
  // each because it was re-enabled last; later "follow" wins at 10 against 10 because its object
  // was switched on after "boss" was last activated.
  const Step steps[] = {
      {"start: the later of the two 12s", [] {}, &win},
      {"boss prioritised", [&] { boss.Prioritize(); }, &boss},
      {"win re-enabled", [&] { win.SetEnabled(false), win.SetEnabled(true); }, &win},
      {"follow raised", [&] { follow.priority = 20; }, &follow},
      {"follow's object off", [&] { follow.Owner().SetActive(false); }, &win},
      {"rig style: all 0, boss 10", [&] { follow.priority = win.priority = 0, boss.priority = 10; }, &boss},
      {"follow back on at 0", [&] { follow.Owner().SetActive(true); }, &boss},
      {"equal again: the re-activated one", [&] { follow.priority = 10; }, &follow},
      {"boss destroyed and follow disabled", [&] { runtime.Destroy(boss.Owner()), follow.SetEnabled(false); }, &win},
  };
  for (const Step& step : steps) {
    step.change();
    // The brain chooses while a frame runs, so each change needs one before the live camera is
    // read.
    RunFrames(runtime, 1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), step.live) << step.what;
    EXPECT_TRUE(step.live->IsLive()) << step.what;
  }
  EXPECT_FALSE(follow.IsLive());
  // With the last enabled camera gone the brain must report none, not hold on to the old one.
  win.SetEnabled(false);
  RunFrames(runtime, 1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), nullptr);
}

TEST_F(VcamTest, TheBrainBlendsToTheNewLiveCameraWithEaseInOut) {
  brain->defaultBlendTime = 1;
  VirtualCamera& a = MakeCamera("A", 10, {0, 0, 0});
  VirtualCamera& b = MakeCamera("B", 5, {10, 0, 0});
  a.lens.fieldOfView = 40;
  b.lens.fieldOfView = 80;
  RunFrames(runtime, 1);  // the first live camera is a cut
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_EQ(camera->GetTransform().Position(), Vector3(0, 0, 0));
  EXPECT_FLOAT_EQ(camera->fieldOfView, 40);

  b.priority = 11;
  RunFrames(runtime, 1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), &b);
  EXPECT_TRUE(brain->IsBlending());
  // The frame of the switch only starts the blend: at time zero the real camera is still where it
  // was.
  EXPECT_FLOAT_EQ(camera->GetTransform().Position().x, 0);
  struct Point {
    int frames;  // since the switch
    float x;
  };
  // 3t^2 - 2t^3 of the way from 0 to 10.
  for (const Point p : {Point{15, 1.5625f}, Point{30, 5}, Point{45, 8.4375f}}) {
    RunFrames(runtime, 15);
    EXPECT_NEAR(camera->GetTransform().Position().x, p.x, 1e-3f) << p.frames;
    // The field of view blends by the same share as the position: 40 degrees over 10 units is 4
    // per unit.
    EXPECT_NEAR(camera->fieldOfView, 40 + 4 * p.x, 1e-2f) << p.frames;
    EXPECT_TRUE(brain->IsBlending());
  }
  RunFrames(runtime, 16);  // a frame to spare for the rounding of sixty frame times
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_FLOAT_EQ(camera->GetTransform().Position().x, 10);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 80);
}

TEST_F(VcamTest, ABlendCutShortStartsFromWhereTheCameraIs) {
  brain->defaultBlendTime = 1;
  brain->defaultBlendStyle = BlendStyle::Linear;
  VirtualCamera& a = MakeCamera("A", 10, {0, 0, 0});
  VirtualCamera& b = MakeCamera("B", 5, {10, 0, 0});
  RunFrames(runtime, 1);
  b.priority = 11;
  // One frame starts the blend and 30 more take it half-way.
  RunFrames(runtime, 31);  // half-way to B
  ASSERT_NEAR(camera->GetTransform().Position().x, 5, 1e-3f);
  b.priority = 5;
  RunFrames(runtime, 31);  // half-way from 5 back to A
  EXPECT_EQ(brain->ActiveVirtualCamera(), &a);
  // The new blend runs from 5 to 0 over a full second, so half of it gives 2.5. Starting over from
  // B would give 5 instead.
  EXPECT_NEAR(camera->GetTransform().Position().x, 2.5f, 1e-3f);
  EXPECT_TRUE(brain->IsBlending());
}

TEST_F(VcamTest, BlendStylesAndTime) {
  struct Case {
    BlendStyle style;
    float blendTime;
    float timeScale;
    bool ignoreTimeScale;
    float x;  // 30 frames after the switch, from 0 to 10
  };
  // 30 frames are half a second. A blend of 2 seconds is then a quarter done, and so is one of 1
  // second at half time scale, unless the brain ignores the scale, which gives 5. A cut ignores
  // its blend time, and a blend time of 0 acts as a cut.
  const Case cases[] = {
      {BlendStyle::Cut, 1, 1, false, 10},      {BlendStyle::EaseInOut, 0, 1, false, 10},
      {BlendStyle::Linear, 2, 1, false, 2.5f}, {BlendStyle::Linear, 1, 0.5f, false, 2.5f},
      {BlendStyle::Linear, 1, 0.5f, true, 5},
  };
  for (const Case& c : cases) {
    // Each row gets its own runtime, so no camera or half-finished blend from one row reaches the
    // next.
    Runtime local;
    VcamSystem::Install(local);
    SceneObject& main = local.CreateObject("Main");
    // The brain is added before the camera here, the other way round from the fixture, so it can't
    // rely on the camera being there first.
    CameraBrain& b = main.AddComponent<CameraBrain>();
    main.AddComponent<Camera>();
    b.defaultBlendStyle = c.style;
    b.defaultBlendTime = c.blendTime;
    b.ignoreTimeScale = c.ignoreTimeScale;
    local.CreateObject("A").AddComponent<VirtualCamera>();
    SceneObject& far = local.CreateObject("B");
    far.GetTransform().SetPosition({10, 0, 0});
    VirtualCamera& to = far.AddComponent<VirtualCamera>();
    // A keeps its default priority. It must be live first, so B starts at 0; an equal priority
    // would make B win as the later one.
    to.priority = 0;
    RunFrames(local, 1);
    to.priority = 20;
    Time::timeScale = c.timeScale;
    RunFrames(local, 31);
    // The time scale is shared by everything in the process, so it is put back before the next row
    // builds its scene.
    Time::timeScale = 1;
    EXPECT_NEAR(main.GetTransform().Position().x, c.x, 1e-3f)
        << static_cast<int>(c.style) << " " << c.blendTime << " " << c.timeScale << " " << c.ignoreTimeScale;
  }
}

// Moves its object in the late-frame hooks, as a follower of the runner would.
class LateMover : public Component {
 public:
  Vector3 step{0, 0, 1};

 protected:
  // Moves once per frame, so the distance covered counts the frames run: 5 frames give z = 5.
  void OnLateFrame() override { GetTransform().Translate(step); }
};

TEST_F(VcamTest, FollowsAndAimsInTheSameFrameAsLateMoves) {
  SceneObject& runner = runtime.CreateObject("Runner");
  runner.AddComponent<LateMover>();
  VirtualCamera& vcam = MakeCamera("Follow", 10);
  vcam.follow = Ref<Transform>(runner.GetTransform());
  vcam.lookAt = Ref<Transform>(runner.GetTransform());
  vcam.followOffset = {0, 3, -6};
  vcam.lookAtOffset = {0, 1, 0};
  RunFrames(runtime, 5);
  // The runner is at z = 5 after its fifth late move, and 5 - 6 = -1. A camera updated before that
  // move would still be at -2.
  EXPECT_EQ(vcam.GetTransform().Position(), Vector3(0, 3, -1));
  EXPECT_EQ(camera->GetTransform().Position(), Vector3(0, 3, -1));
  // Aimed at (0, 1, 5) from (0, 3, -1).
  const Vector3 forward = camera->GetTransform().Forward();
  const Vector3 expected = glm::normalize(Vector3(0, -2, 6));
  EXPECT_NEAR(glm::length(forward - expected), 0, 1e-5f);
  // The up vector's height equals the cosine of the pitch only if the camera has no roll.
  EXPECT_NEAR(camera->GetTransform().Up().y, std::sqrt(1 - expected.y * expected.y), 1e-5f);
}

TEST_F(VcamTest, DampingClosesNinetyNinePercentOfAGapInItsTime) {
  SceneObject& target = runtime.CreateObject("Target");
  VirtualCamera& vcam = MakeCamera("Follow", 10);
  vcam.follow = Ref<Transform>(target.GetTransform());
  // Each axis has its own time, and 0 means no damping at all.
  vcam.followDamping = {1, 0, 0.5f};
  // The camera settles on the target first, so the jump that follows opens a gap of exactly 10 on
  // each axis.
  RunFrames(runtime, 1);
  target.GetTransform().SetPosition({10, 10, 10});
  RunFrames(runtime, 60);
  const Vector3 p = vcam.State().position;
  // After one second x has closed 99% of its gap, 9.9. On z that time has passed twice, leaving
  // 0.01 x 0.01 of the gap: 9.999.
  EXPECT_NEAR(p.x, 9.9f, 2e-3f);
  EXPECT_FLOAT_EQ(p.y, 10);
  EXPECT_NEAR(p.z, 9.999f, 2e-3f);
  // Frozen time holds the camera; a snap skips the damping.
  target.GetTransform().SetPosition({20, 20, 20});
  Time::timeScale = 0;
  RunFrames(runtime, 10);
  Time::timeScale = 1;
  EXPECT_NEAR(vcam.State().position.x, p.x, 1e-6f);
  // The snap is carried out by the next frame, and the position is then exact rather than nearly
  // there.
  vcam.SnapToTargets();
  RunFrames(runtime, 1);
  EXPECT_EQ(vcam.State().position, Vector3(20, 20, 20));
  // A damping changed between frames takes hold at once: none on x, a slower one on z.
  RunFrames(runtime, 1);
  vcam.followDamping = {0, 0, 2};
  target.GetTransform().SetPosition({30, 20, 30});
  RunFrames(runtime, 60);
  EXPECT_EQ(vcam.State().position.x, 30);
  // Half the damping time leaves the square root of 0.01, a tenth of the gap of 10, so z is 20 +
  // 9.
  EXPECT_NEAR(vcam.State().position.z, 29.0f, 2e-3f) << "90% of the gap in half the time that closes 99%";
}

TEST_F(VcamTest, ACameraHeldStillIsNotPlacedAgainYetFollowsWhatMovesItsSpaceOrItself) {
  SceneObject& rig = runtime.CreateObject("Rig");
  SceneObject& target = runtime.CreateObject("Target");
  target.GetTransform().SetPosition({0, 0, 10});
  VirtualCamera& vcam = MakeCamera("Follow", 10);
  // The rig lets the camera's world position change without anyone touching its local one.
  vcam.GetTransform().SetParent(&rig.GetTransform(), false);
  vcam.follow = vcam.lookAt = Ref<Transform>(target.GetTransform());
  vcam.followOffset = {0, 2, -4};
  RunFrames(runtime, 2);
  // The version numbers stand for writes to the transform. Comparing positions would not show a
  // camera that is set to the same values every frame.
  const uint64_t vcamVersion = vcam.GetTransform().LocalVersion();
  const uint64_t cameraVersion = camera->GetTransform().LocalVersion();
  RunFrames(runtime, 3);
  EXPECT_EQ(vcam.GetTransform().LocalVersion(), vcamVersion) << "target still: the camera object stays as it is";
  EXPECT_EQ(camera->GetTransform().LocalVersion(), cameraVersion);

  struct Change {
    const char* what;
    std::function<void()> change;
  };
  // Each row disturbs a different input that could be missed when deciding that nothing has
  // changed: the parent, the virtual camera's object, the real camera and the target.
  const Change changes[] = {
      {"the rig it hangs under moves",
       [&] {
         rig.GetTransform().SetPosition({5, 0, 0});
       }},
      {"something else moves the camera object",
       [&] {
         vcam.GetTransform().SetPosition({1, 1, 1});
       }},
      {"something else moves the real camera",
       [&] {
         camera->GetTransform().SetPosition({-3, 0, 0});
       }},
      {"the target moves",
       [&] {
         target.GetTransform().SetPosition({1, 0, 20});
       }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    c.change();
    RunFrames(runtime, 1);
    // The same formula holds for every row, since whatever was disturbed, both cameras must be
    // back at the target plus the offset one frame later.
    const Vector3 wanted = target.GetTransform().Position() + vcam.followOffset;
    EXPECT_NEAR(glm::length(vcam.GetTransform().Position() - wanted), 0, 1e-5f);
    EXPECT_NEAR(glm::length(camera->GetTransform().Position() - wanted), 0, 1e-5f);
  }
}

TEST_F(VcamTest, NoiseShakesByItsGainsAndLeavesTheObjectStill) {
  VirtualCamera& still = MakeCamera("Still", 10, {1, 2, 3});
  CameraNoise& noise = still.Owner().AddComponent<CameraNoise>();
  // A gain of 0 must leave the position exactly as placed, hence the exact comparisons below.
  noise.amplitudeGain = 0;
  RunFrames(runtime, 10);
  EXPECT_EQ(still.State().position, Vector3(1, 2, 3));
  EXPECT_EQ(camera->GetTransform().Position(), Vector3(1, 2, 3));

  // Same seed, same pattern: the gains scale it in size and in speed.
  struct Shaker {
    CameraNoise* noise;
    VirtualCamera* vcam;
  };
  // These cameras have priority 0 and never go live here, yet their noise has to advance with
  // every frame.
  auto shaker = [&](const std::string& name, float amplitude, float frequency) {
    VirtualCamera& vcam = MakeCamera(name, 0);
    CameraNoise& n = vcam.Owner().AddComponent<CameraNoise>();
    n.amplitudeGain = amplitude;
    n.frequencyGain = frequency;
    return Shaker{&n, &vcam};
  };
  // "Normal" differs from "Light" only in size and "Fast" only in speed, so each gain is tested
  // alone.
  const Shaker light = shaker("Light", 4, 1), normal = shaker("Normal", 8, 1), fast = shaker("Fast", 4, 2);
  bool moved = false;
  Vector3 lightAtTwice[20], fastAt[10];
  for (int frame = 0; frame < 20; ++frame) {
    RunFrames(runtime, 1);
    const Vector3 l = light.noise->RotationOffset(), n = normal.noise->RotationOffset();
    EXPECT_NEAR(glm::length(n - 2.0f * l), 0, 1e-5f);
    EXPECT_NEAR(glm::length(normal.noise->PositionOffset() - 2.0f * light.noise->PositionOffset()), 0, 1e-6f);
    lightAtTwice[frame] = l;
    if (frame < 10) fastAt[frame] = fast.noise->RotationOffset();
    // Without this, noise that stays at zero would pass all the comparisons of ratios.
    moved = moved || glm::length(l) > 0.1f;
    // The noise itself stays within 1, so the offset is at most gain times amplitude. The
    // amplitude is read from the first camera's noise, which has the same default.
    EXPECT_LE(std::fabs(l.x), 4 * noise.rotationAmplitude.x + 1e-6f);
  }
  EXPECT_TRUE(moved);
  // After i + 1 frames at double speed the fast noise has come as far as the light one after 2i +
  // 2 frames, which is stored at index 2i + 1. Ten fast samples therefore need twenty light ones.
  for (int i = 0; i < 10; ++i) EXPECT_NEAR(glm::length(fastAt[i] - lightAtTwice[2 * i + 1]), 0, 1e-4f) << i;
  // The shake goes into what the brain films, never into the camera's own object.
  const VirtualCamera& shaking = *normal.vcam;
  EXPECT_EQ(shaking.GetTransform().Position(), Vector3(0, 0, 0));
  EXPECT_GT(glm::length(shaking.State().position), 0);
}

// Bits of a camera state, -0 told from 0.
bool SameState(const CameraState& a, const CameraState& b) {
  // Compares position and rotation byte by byte, with no tolerance, so that even a rounding
  // difference counts. The lens is not compared.
  return std::memcmp(&a.position, &b.position, sizeof a.position) == 0 &&
         std::memcmp(&a.rotation, &b.rotation, sizeof a.rotation) == 0;
}

TEST_F(VcamTest, ACameraNobodyFilmsWithShakesAsOfItsLastUpdateWhenAtLastItIsFilmed) {
  VirtualCamera& live = MakeCamera("Live", 10, {0, 0, -20});
  SceneObject& target = runtime.CreateObject("Target");
  // Two twins behind the live camera, following and aiming with damping and shaking alike; the state
  // of one is read at every frame, the other's never until it goes live.
  auto twin = [&](const std::string& name) -> VirtualCamera& {
    VirtualCamera& vcam = MakeCamera(name, 0);
    vcam.follow = vcam.lookAt = Ref<Transform>(target.GetTransform());
    // Both twins get the same settings and are made between the same two frames, so any difference
    // between them can only come from whether their state was read.
    vcam.followOffset = {1, 3, -6};
    vcam.followDamping = {0.3f, 0.2f, 0.1f};
    vcam.lookAtDamping = 0.2f;
    CameraNoise& noise = vcam.Owner().AddComponent<CameraNoise>();
    noise.amplitudeGain = 3;
    return vcam;
  };
  VirtualCamera& watched = twin("Watched");
  VirtualCamera& unread = twin("Unread");
  CameraState seen;
  for (int frame = 0; frame < 40; ++frame) {
    // The target keeps moving, so the damping always has a gap to close and each frame depends on
    // the one before. A frame skipped for the unread twin would show in the final bits.
    target.GetTransform().SetPosition(
        {std::sin(0.1f * static_cast<float>(frame)), 0, 0.5f * static_cast<float>(frame)});
    RunFrames(runtime, 1);
    // This read is the only thing that sets the twins apart during the loop.
    seen = watched.State();
  }
  EXPECT_EQ(brain->ActiveVirtualCamera(), &live);
  EXPECT_GT(glm::length(seen.position - watched.GetTransform().Position()), 1e-3f) << "the twins shake";
  // A shake changed after the frame reaches the next update, not the state of the last one.
  watched.Noise()->amplitudeGain = unread.Noise()->amplitudeGain = 0;
  // The first time this twin's state is read. It must hold the shake with a gain of 3 from the
  // last frame, although the gain is 0 by now.
  EXPECT_TRUE(SameState(unread.State(), seen));

  // Gone live, the unread twin is filmed from the very floats of the watched one.
  brain->defaultBlendStyle = BlendStyle::Cut;
  watched.Noise()->amplitudeGain = unread.Noise()->amplitudeGain = 2;
  unread.priority = 20;
  RunFrames(runtime, 1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), &unread);
  EXPECT_TRUE(SameState(brain->Output(), watched.State()));
  EXPECT_EQ(camera->GetTransform().Position(), watched.State().position);
}

TEST_F(VcamTest, ACameraThatClosedOnAStillTargetMovesAgainWithWhatItReads) {
  SceneObject& target = runtime.CreateObject("Target");
  SceneObject& aim = runtime.CreateObject("Aim");
  target.GetTransform().SetPosition({2, 0, 10});
  aim.GetTransform().SetPosition({0, 0, 30});
  VirtualCamera& vcam = MakeCamera("Follow", 10);
  vcam.follow = Ref<Transform>(target.GetTransform());
  vcam.lookAt = Ref<Transform>(aim.GetTransform());
  vcam.followOffset = {0, 4, -8};
  vcam.followDamping = {0.2f, 0.2f, 0.2f};
  // Aim and follow close their gaps at different speeds, so the camera may hold still only once
  // both are done.
  vcam.lookAtDamping = 0.1f;
  // Left on its own, unfollowing and unaimed, a camera films from where its object is put.
  VirtualCamera& fixed = MakeCamera("Fixed", 0, {5, 5, 5});
  struct Change {
    const char* what;
    std::function<void()> change;
  };
  // The changes add up from row to row. Those to the aim only turn the camera, which is why the
  // comparison has to include the rotation.
  const Change changes[] = {
      {"the followed target moves",
       [&] {
         target.GetTransform().SetPosition({2, 0, 11});
       }},
      {"the aimed target moves",
       [&] {
         aim.GetTransform().SetPosition({3, 0, 30});
       }},
      {"the follow offset grows",
       [&] {
         vcam.followOffset = {0, 5, -8};
       }},
      {"the aim's offset moves",
       [&] {
         vcam.lookAtOffset = {0, 2, 0};
       }},
      {"the target is another one", [&] { vcam.follow = Ref<Transform>(aim.GetTransform()); }},
      {"the camera stops following and other code moves it",
       [&] {
         // Only following ends here: the camera still aims, but its position is now whatever other
         // code sets.
         vcam.follow = nullptr;
         vcam.GetTransform().SetPosition({0, 9, 0});
       }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    // 240 frames are 4 seconds, 20 times the follow damping and 40 times that of the aim.
    RunFrames(runtime, 240);  // long enough for every gap to close to its last bit
    const CameraState before = vcam.State();
    RunFrames(runtime, 1);
    // Shows that the camera had really come to rest, so the difference found after the change can
    // come only from the change.
    EXPECT_TRUE(SameState(vcam.State(), before)) << "closed: it holds";
    c.change();
    RunFrames(runtime, 1);
    EXPECT_FALSE(SameState(vcam.State(), before));
    EXPECT_EQ(camera->GetTransform().Position(), vcam.State().position);
  }
  // This camera has been at rest for the whole test and was never live, yet its state must take up
  // a move of its object in the next frame.
  fixed.GetTransform().SetPosition({6, 5, 5});
  RunFrames(runtime, 1);
  EXPECT_EQ(fixed.State().position, Vector3(6, 5, 5));
}

TEST(PerlinNoise, IsSmoothBoundedAndZeroOnTheLattice) {
  float previous = PerlinNoise1D(0, 7);
  float largest = 0;
  for (int i = 0; i <= 100000; ++i) {
    // Steps of 0.001 from 0 to 100 cross a hundred lattice cells.
    const float x = static_cast<float>(i) * 0.001f;
    const float v = PerlinNoise1D(x, 7);
    ASSERT_LE(std::fabs(v), 1.0f) << x;
    // A change of less than 0.01 per step limits the slope to 10, so a jump between two cells
    // would fail here.
    ASSERT_LT(std::fabs(v - previous), 0.01f) << x;
    largest = std::max(largest, std::fabs(v));
    previous = v;
  }
  // Keeps a function that always returns 0 from passing the bounds above.
  EXPECT_GT(largest, 0.5f);
  // Exactly zero at whole numbers, including negative ones and ones far outside the range walked
  // above.
  for (float whole : {0.0f, 1.0f, -3.0f, 1234.0f}) EXPECT_EQ(PerlinNoise1D(whole, 7), 0.0f);
  // The second argument picks the pattern, and the same pair of arguments gives the same value
  // every time.
  EXPECT_NE(PerlinNoise1D(0.5f, 7), PerlinNoise1D(0.5f, 8));
  EXPECT_EQ(PerlinNoise1D(0.37f, 7), PerlinNoise1D(0.37f, 7));
}

TEST_F(VcamTest, TheLensStaysWhenTheBrainLeavesIt) {
  // Only the lens is left alone: the brain still moves the camera, as the position check at the
  // end shows.
  brain->driveLens = false;
  camera->fieldOfView = 33;
  VirtualCamera& vcam = MakeCamera("A", 10, {0, 5, 0});
  vcam.lens.fieldOfView = 90;
  RunFrames(runtime, 1);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 33);
  EXPECT_EQ(camera->GetTransform().Position(), Vector3(0, 5, 0));
}

}  // namespace

// A scene change: the old scene's camera goes, nothing is live for a few frames, and the new scene's
// camera must be cut to only when asked, and only once.
TEST_F(VcamTest, ACutAskedForSkipsTheBlendToTheNextLiveCameraOnly) {
  brain->defaultBlendTime = 1;
  brain->defaultBlendStyle = BlendStyle::Linear;
  // The round without a cut has to come first. The very first live camera is cut to, which puts
  // the real camera at z = 50 at once; in a second round "Old" would only begin to blend in and
  // the expected 50 would not be reached.
  for (const bool cut : {false, true}) {
    SCOPED_TRACE(cut ? "cut asked for" : "no cut asked for");
    VirtualCamera& old = MakeCamera("Old", 10, {0, 0, 50});
    RunFrames(runtime, 1);
    runtime.Destroy(old.Owner());
    // Asked for while no new camera exists yet, so the request has to last through the frames with
    // nothing live.
    if (cut) brain->CutToNextLive();
    RunFrames(runtime, 3);  // no live camera: the cut waits
    VirtualCamera& fresh = MakeCamera("New", 10, {0, 0, -9});
    RunFrames(runtime, 1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), &fresh);
    // One frame after the new camera appears, a cut is already complete, while a blend has only
    // just begun.
    EXPECT_EQ(brain->IsBlending(), !cut);
    // Blending starts from where the old camera left the real one.
    EXPECT_FLOAT_EQ(camera->GetTransform().Position().z, cut ? -9 : 50);
    // Long enough for the one-second blend to finish, so blending seen after the next change
    // belongs to that change.
    RunFrames(runtime, 61);
    // The next change blends again.
    VirtualCamera& next = MakeCamera("Next", 20, {10, 0, -9});
    RunFrames(runtime, 1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), &next);
    // Holds in both rounds: the cut was used up by the camera before this one.
    EXPECT_TRUE(brain->IsBlending());
    runtime.Destroy(fresh.Owner());
    runtime.Destroy(next.Owner());
    // Carries out the removals, so the next round starts with no live camera.
    RunFrames(runtime, 1);
  }
}
