// Staged camera scenes and turning decor: the camera parked on an anchor at once (calling back within
// the call) or with a glide that ends exactly on it, the level's opening shot that hands over to the
// hero camera without holding the run, and the tweened turn once or for ever.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "engine/vcam/camera_brain.h"
#include "engine/vcam/vcam_system.h"
#include "engine/vcam/virtual_camera.h"
#include "game/feel/intro_camera_glide.h"
#include "game/feel/mini_scene_helper.h"
#include "game/feel/object_rotate_control.h"
#include "tests/game/game_fixture.h"
#include "tests/support/test_runtime.h"

using namespace engine;
using testing_support::RunFrames;

namespace {

float Distance(const Vector3& a, const Vector3& b) { return glm::length(a - b); }
/// The angle in degrees between two rotations.
float AngleBetween(const Quaternion& a, const Quaternion& b) {
  // The dot product of two unit quaternions is the cosine of half the angle between them, so a dot
  // of 0.7071 gives 2 * 45 = 90 degrees. fabs is needed because q and -q are the same rotation,
  // and min keeps a dot rounded slightly above 1 from turning acos into NaN.
  return glm::degrees(2 * std::acos(std::min(1.0f, std::fabs(glm::dot(a, b)))));
}

// Bases are constructed before members and destroyed after them, so the process state is already
// fresh when the runtime is created and outlasts it.
class MiniSceneTest : public ::testing::Test, FreshGameState {
 protected:
  MiniSceneTest() {
    // The batch lives to the end of the constructor, so the helper's anchor list is complete when
    // it closes.
    Runtime::CreationBatch batch(runtime);
    SceneObject& cameraObject = runtime.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.AddComponent<Camera>();
    camera = &cameraObject.GetTransform();
    camera->SetPosition({0, 5, -10});
    camera->SetRotation(EulerDegrees({20, 0, 0}));
    for (const Vector3& place : {Vector3(4, 2, 0), Vector3(-3, 8, 12)}) {
      Transform& anchor = runtime.CreateObject("Anchor").GetTransform();
      anchor.SetPosition(place);
      // The yaw comes from the anchor's x: 4 gives 360, which is the same as 0, and -3 gives -270,
      // the same as 90. The two anchors therefore face different ways, and a camera that took only
      // the position would fail the angle check.
      anchor.SetRotation(EulerDegrees({10, 90 * place.x, 0}));
      anchors.push_back(&anchor);
    }
    helper = &runtime.CreateObject("Staged").AddComponent<MiniSceneHelper>();
    // The helper's list has the order of `anchors`, so the index given to SetCamera is also the
    // index into `anchors`.
    for (Transform* anchor : anchors) helper->CameraPositions.emplace_back(anchor);
  }

  Runtime runtime;
  Transform* camera = nullptr;
  std::vector<Transform*> anchors;
  MiniSceneHelper* helper = nullptr;
};

// The staged object hides itself in its first frame, which is why the tests of this fixture run
// one frame before they start the scene or move the camera.
TEST_F(MiniSceneTest, TheStagedSceneStartsHiddenAndShowsOnlyWhileStarted) {
  RunFrames(runtime, 1);
  EXPECT_FALSE(helper->Owner().ActiveSelf());
  helper->StartScene();
  EXPECT_TRUE(helper->Owner().ActiveSelf());
  helper->StopScene();
  EXPECT_FALSE(helper->Owner().ActiveSelf());
}

TEST_F(MiniSceneTest, WithoutATimeTheMainCameraSitsOnTheAnchorAndTheCallbackRunsWithinTheCall) {
  RunFrames(runtime, 1);
  // Zero and a negative time must both take the immediate path. The second pass finds the camera
  // already parented to the anchor and must still call back exactly once.
  for (float time : {0.0f, -1.0f}) {
    int called = 0;
    helper->SetCamera(1, time, [&called] { ++called; });
    EXPECT_EQ(called, 1) << "time " << time;
    EXPECT_EQ(camera->Parent(), anchors[1]);
    EXPECT_LT(Distance(camera->Position(), anchors[1]->Position()), 1e-4f);
    EXPECT_LT(AngleBetween(camera->Rotation(), anchors[1]->Rotation()), 0.01f);
  }
  helper->SetCamera(0, 0);  // no callback at all is fine
  // The camera was a child of the other anchor until now, so this also shows that a later call
  // replaces the parent.
  EXPECT_EQ(camera->Parent(), anchors[0]);
}

TEST_F(MiniSceneTest, AGlideKeepsTheWorldPlacementAtFirstAndEndsExactlyOnTheAnchorThenCallsBack) {
  RunFrames(runtime, 1);
  helper->StartScene();
  const Vector3 from = camera->Position();
  int called = 0;
  helper->SetCamera(0, 1, [&called] { ++called; });
  EXPECT_LT(Distance(camera->Position(), from), 1e-4f) << "the re-parenting keeps the camera where it was";
  EXPECT_EQ(called, 0);
  RunFrames(runtime, 30);
  // The whole way from (0, 5, -10) to (4, 2, 0) is about 11.18, so the remaining distance has to
  // lie between about 3.4 and 7.8. The wide band proves that the camera is on its way without
  // fixing the easing curve.
  const float halfWay = Distance(camera->Position(), anchors[0]->Position());
  const float whole = Distance(from, anchors[0]->Position());
  EXPECT_GT(halfWay, 0.3f * whole);
  EXPECT_LT(halfWay, 0.7f * whole);
  EXPECT_EQ(called, 0);
  // Together with the first 30 this makes 62 frames, two more than the 60 of a one-second glide.
  RunFrames(runtime, 32);
  EXPECT_EQ(called, 1);
  // The comparison is exact on purpose: the end of the glide has to write the anchor's own
  // placement, as a value merely approached would leave a small remainder.
  EXPECT_EQ(camera->LocalPosition(), Vector3(0, 0, 0));
  EXPECT_EQ(camera->LocalRotation(), Quaternion(1, 0, 0, 0));
  RunFrames(runtime, 30);
  EXPECT_EQ(called, 1) << "the glide calls back once";
}

TEST_F(MiniSceneTest, AGlideFollowsItsAnchorWhenTheAnchorMoves) {
  RunFrames(runtime, 1);
  helper->StartScene();
  helper->SetCamera(0, 0.5f);
  // The glide of half a second takes about 30 of these 40 frames. The anchor travels 4 units in
  // all and still moves after the glide has ended, so the camera has to stay attached to it and
  // not aim at the place the anchor had at the call.
  for (int frame = 0; frame < 40; ++frame) {
    anchors[0]->SetPosition(anchors[0]->Position() + Vector3(0, 0, 0.1f));
    RunFrames(runtime, 1);
  }
  EXPECT_LT(Distance(camera->Position(), anchors[0]->Position()), 1e-4f);
}

TEST_F(MiniSceneTest, StoppingTheSceneEndsTheGlideWithoutItsCallback) {
  RunFrames(runtime, 1);
  helper->StartScene();
  int called = 0;
  helper->SetCamera(1, 1, [&called] { ++called; });
  RunFrames(runtime, 10);
  helper->StopScene();
  // Read after the stop, some 10 frames into a glide of 60. The 90 frames that follow go well past
  // the planned end, where a glide still alive would have moved the camera and called back.
  const Vector3 stopped = camera->LocalPosition();
  RunFrames(runtime, 90);
  EXPECT_EQ(called, 0);
  EXPECT_EQ(camera->LocalPosition(), stopped);
}

// The level's opening shot with the real rig: a brain on the main camera, the hero camera following
// a runner, and the shot's own camera live first.
class OpeningShotTest : public ::testing::Test, FreshGameState {
 protected:
  OpeningShotTest() {
    VcamSystem::Install(runtime);
    Runtime::CreationBatch batch(runtime);
    SceneObject& real = runtime.CreateObject("Main Camera");
    real.SetTag("MainCamera");
    real.AddComponent<Camera>();
    brain = &real.AddComponent<CameraBrain>();
    // 0.6 s is 36 frames, so the 40 frames watched after the hand-over outlast the blend.
    brain->defaultBlendTime = 0.6f;
    runner = &runtime.CreateObject("Runner").GetTransform();
    hero = &runtime.CreateObject("Hero Camera").AddComponent<VirtualCamera>();
    hero->follow = runner;
    hero->followOffset = {0, 7, -9};
    hero->lookAt = runner;
    hero->lookAtOffset = {0, 1, 7};
    Transform& view = runtime.CreateObject("Opening View").GetTransform();
    view.SetPosition({6, 10, -3});
    view.SetRotation(EulerDegrees({40, -34, 0}));
    opening = &runtime.CreateObject("Opening Camera").AddComponent<VirtualCamera>();
    // The high priority makes this camera live ahead of the hero camera, which keeps its default.
    opening->priority = 100;
    helper = &runtime.CreateObject("Opening Shot").AddComponent<MiniSceneHelper>();
    // Entry 0 is the fixed view and entry 1 the hero camera's own transform; startAnchor and
    // endAnchor below index this list. As the second anchor moves with the runner, the glide ends
    // wherever the hero camera is by then.
    helper->CameraPositions = {Ref<Transform>(&view), Ref<Transform>(&hero->GetTransform())};
    // With this set the helper moves the opening camera; the other fixture leaves it unset, and
    // there the main camera moves. Here the main camera belongs to the brain.
    helper->movedCamera = &opening->GetTransform();
    // The glide sits on the view's object and not on the helper's, which goes inactive when the
    // shot ends.
    glide = &view.Owner().AddComponent<IntroCameraGlide>();
    glide->miniScene = helper;
    glide->introCamera = opening;
    glide->startAnchor = 0;
    glide->endAnchor = 1;
    glide->glideTime = 1;
  }
  // The place of the real camera that the brain drives, so the checks see the final picture and
  // not one virtual camera's wish.
  Vector3 Filmed() const { return brain->Owner().GetTransform().Position(); }

  Runtime runtime;
  CameraBrain* brain = nullptr;
  Transform* runner = nullptr;
  VirtualCamera* hero = nullptr;
  VirtualCamera* opening = nullptr;
  MiniSceneHelper* helper = nullptr;
  IntroCameraGlide* glide = nullptr;
};

TEST_F(OpeningShotTest, TheShotOpensOnItsViewAndHandsOverToTheHeroCameraWithoutAJump) {
  RunFrames(runtime, 1);
  EXPECT_TRUE(glide->IsGliding());
  EXPECT_EQ(brain->ActiveVirtualCamera(), opening);
  EXPECT_LT(Distance(Filmed(), {6, 10, -3}), 1e-3f);
  RunFrames(runtime, 70);
  EXPECT_FALSE(glide->IsGliding());
  EXPECT_EQ(brain->ActiveVirtualCamera(), hero);
  EXPECT_FALSE(helper->Owner().ActiveSelf()) << "the staged scene ends with the shot";
  // The hand-over blends between two cameras in one place: the picture stays on the hero camera.
  for (int frame = 0; frame < 40; ++frame) {
    RunFrames(runtime, 1);
    EXPECT_LT(Distance(Filmed(), hero->State().position), 1e-3f) << "frame " << frame << " of the blend";
  }
}

TEST_F(OpeningShotTest, ARunStartedDuringTheShotIsCaughtUpWith) {
  // The shot is 60 frames long, so the runner starts after a sixth of it and covers 90 * 0.05 =
  // 4.5 units by the end of the loop.
  RunFrames(runtime, 10);
  // The runner sets off in the middle of the glide: the shot's end moves on with the hero camera.
  for (int frame = 0; frame < 90; ++frame) {
    runner->SetPosition(runner->Position() + Vector3(0, 0, 0.05f));
    RunFrames(runtime, 1);
    if (glide->IsGliding()) continue;
    // From the hand-over on, the picture is the hero camera's, with no blend trailing behind it.
    EXPECT_EQ(brain->ActiveVirtualCamera(), hero);
    // The expected place uses the runner's position of this same frame. A picture only one frame
    // late would be 0.05 off, fifty times the tolerance.
    EXPECT_LT(Distance(Filmed(), runner->Position() + Vector3(0, 7, -9)), 1e-3f) << "frame " << frame;
  }
  // Frames within the glide skip the checks above, so this makes sure that the loop reached the
  // hand-over and did check something.
  EXPECT_FALSE(glide->IsGliding());
}

class RotateTest : public ::testing::Test, FreshGameState {
 protected:
  // `seconds` goes into _rotateSpeed, which acts as the duration of one turn and not as a rate.
  // The batch closes on return, when all three fields are set.
  ObjectRotateControl& Decor(bool loop, Vector3 degrees, float seconds) {
    Runtime::CreationBatch batch(runtime);
    auto& decor = runtime.CreateObject("Decor").AddComponent<ObjectRotateControl>();
    decor._isLoop = loop;
    decor._rotateValue = degrees;
    decor._rotateSpeed = seconds;
    return decor;
  }
  float Yaw(const ObjectRotateControl& decor) const { return ToEulerDegrees(decor.GetTransform().LocalRotation()).y; }

  Runtime runtime;
};

TEST_F(RotateTest, WithoutLoopTheDecorTurnsOnceByItsValueAndStops) {
  ObjectRotateControl& decor = Decor(false, {0, 90, 0}, 1);
  RunFrames(runtime, 30);
  // One frame turns the decor by 90 / 60 = 1.5 degrees, so the tolerance allows for being one
  // frame off.
  EXPECT_NEAR(Yaw(decor), 45, 1.5f) << "linear by default: half the turn in half the time";
  RunFrames(runtime, 60);
  EXPECT_NEAR(Yaw(decor), 90, 1e-2f);
  EXPECT_FALSE(decor.RotateSequence().IsActive());
  RunFrames(runtime, 120);
  EXPECT_NEAR(Yaw(decor), 90, 1e-2f) << "one turn only";
}

TEST_F(RotateTest, WithLoopTheDecorKeepsTurning) {
  ObjectRotateControl& decor = Decor(true, {0, 360, 0}, 2);
  // A turn takes 120 frames at 3 degrees each: frame 150 is 450 degrees, read as 90, and frame 240
  // is 720, read as 0.
  const int checks[] = {30, 60, 150, 240};  // frames after the start: 90, 180, then a loop on 90 and 0 (360)
  const float yaws[] = {90, 180, 90, 0};
  int done = 0;
  for (int i = 0; i < 4; ++i) {
    RunFrames(runtime, checks[i] - done);
    done = checks[i];
    const float yaw = Yaw(decor);
    // The remainder brings the difference into -180 to 180, so a yaw of 359 counts as 1 degree
    // from 0 and not as 359.
    const float off = std::fabs(std::remainder(yaw - yaws[i], 360.0f));
    EXPECT_LT(off, 3) << "frame " << done << ": yaw " << yaw;
  }
  EXPECT_TRUE(decor.RotateSequence().IsActive());
  // Frame 240 falls on the end of the second turn, which may or may not be counted yet; the first
  // one must be.
  EXPECT_GE(decor.RotateSequence().CompletedLoops(), 1);
}

}  // namespace
