// The diagnostics overlays and test components, each alone in a scene built in code: the two
// frame-rate displays, the hiders, timed destruction, the animation tester and the separator.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/text.h"
#include "game/qa/animation_tester_animator.h"
#include "game/qa/auto_destroy.h"
#include "game/qa/delayed_destroyer.h"
#include "game/qa/fps_counter.h"
#include "game/qa/fps_qa.h"
#include "game/qa/hider_objects.h"
#include "game/qa/mesh_hider.h"
#include "game/qa/spliter.h"
#include "tests/game/game_fixture.h"
#include "tests/support/test_runtime.h"

using namespace engine;
using testing_support::kFrame;
using testing_support::RunFrames;

namespace {

class DiagnosticsTest : public GameTest {
 protected:
  Runtime runtime;
};

class FpsCounterTest : public DiagnosticsTest {
 protected:
  FpsCounterTest() {
    SceneObject& object = runtime.CreateObject("FPS");
    label = &object.AddComponent<Text>();
    object.AddComponent<FPSCounter>().counterText = Ref<Text>(label);
    display = &object;
  }
  /// Each count shown within `frames` frames, with the frame (from 1) that showed it. The label is
  /// emptied after each reading, so that a repeated count is seen too.
  std::vector<std::pair<int, int>> Counts(int frames) {
    std::vector<std::pair<int, int>> counts;
    for (int frame = 1; frame <= frames; ++frame) {
      runtime.Frame(kFrame);
      if (label->text.empty()) continue;
      counts.emplace_back(frame, std::stoi(label->text));
      label->text.clear();
    }
    return counts;
  }
  Text* label = nullptr;
  SceneObject* display = nullptr;
};

// The count is of the frames in (at least) one scaled second: slow motion raises it.
TEST_F(FpsCounterTest, ShowsNothingForASecondThenTheFramesOfEachScaledSecond) {
  struct Case {
    float timeScale;
    int framesPerCount;
  };
  for (const Case& c : {Case{1, 60}, Case{0.5f, 120}}) {
    SCOPED_TRACE(c.timeScale);
    Time::timeScale = c.timeScale;
    display->SetActive(false);
    display->SetActive(true);
    const auto counts = Counts(3 * c.framesPerCount + 10);
    ASSERT_EQ(counts.size(), 3u);
    int previousFrame = 0;
    for (const auto& [frame, count] : counts) {
      // Float time may need one frame more than the exact second.
      EXPECT_GE(count, c.framesPerCount);
      EXPECT_LE(count, c.framesPerCount + 1);
      EXPECT_EQ(frame - previousFrame, count) << "a count is shown in the frame that ends its second";
      previousFrame = frame;
    }
  }
  Time::timeScale = 1;
}

// Shown again by the QA console, the display counts afresh instead of freezing on its old value.
TEST_F(FpsCounterTest, HiddenAndShownAgainItStartsANewCount) {
  RunFrames(runtime, 70);
  ASSERT_FALSE(label->text.empty());
  display->SetActive(false);
  RunFrames(runtime, 10);
  display->SetActive(true);
  runtime.Frame(kFrame);
  EXPECT_EQ(label->text, "");
  RunFrames(runtime, 65);
  EXPECT_FALSE(label->text.empty());
}

TEST(FpsQaLabel, ShowsTheRateOfTheLastScaledFrameWithOneDecimal) {
  struct Case {
    float scaledFrameSeconds;
    const char* label;
  };
  for (const Case& c : {Case{1.0f / 60, "FPS = 60.0"}, Case{0.5f / 60, "FPS = 120.0"}, Case{1.0f / 30, "FPS = 30.0"},
                        Case{0.0f, "FPS = inf"}}) {
    EXPECT_EQ(FPSqa::Label(c.scaledFrameSeconds), c.label) << c.scaledFrameSeconds;
  }
}

TEST_F(DiagnosticsTest, HiderObjectsHidesItsListAtTheFirstFrameOnlyWhenAskedTo) {
  for (bool isHide : {true, false}) {
    SCOPED_TRACE(isHide);
    SceneObject& first = runtime.CreateObject("First");
    SceneObject& second = runtime.CreateObject("Second");
    SceneObject& left = runtime.CreateObject("Not listed");
    SceneObject& owner = runtime.CreateObject("Hider");
    HiderObjects& hider = owner.AddComponent<HiderObjects>();
    hider.isHide = isHide;
    hider.toHideObjects = {Ref<SceneObject>(&first), nullptr, Ref<SceneObject>(&second)};
    runtime.Frame(kFrame);
    EXPECT_EQ(first.ActiveSelf(), !isHide);
    EXPECT_EQ(second.ActiveSelf(), !isHide);
    EXPECT_TRUE(left.ActiveSelf());
    EXPECT_TRUE(owner.ActiveSelf());
  }
}

TEST_F(DiagnosticsTest, MeshHiderSwitchesOnlyTheRenderersAndShowsThemAgainOnRequest) {
  SceneObject& a = runtime.CreateObject("A");
  SceneObject& b = runtime.CreateObject("B");
  MeshRenderer& meshA = a.AddComponent<MeshRenderer>();
  MeshRenderer& meshB = b.AddComponent<MeshRenderer>();
  MeshHider& hider = runtime.CreateObject("Hider").AddComponent<MeshHider>();
  hider.tohideMeshRenderers = {Ref<MeshRenderer>(&meshA), nullptr, Ref<MeshRenderer>(&meshB)};
  runtime.Frame(kFrame);
  EXPECT_FALSE(meshA.IsEnabled());
  EXPECT_FALSE(meshB.IsEnabled());
  EXPECT_TRUE(a.ActiveSelf());
  hider.CallHideMeshes(false);
  EXPECT_TRUE(meshA.IsEnabled());
  EXPECT_TRUE(meshB.IsEnabled());

  // Told not to hide, the first frame shows a renderer that starts switched off.
  MeshRenderer& off = runtime.CreateObject("Off").AddComponent<MeshRenderer>();
  off.SetEnabled(false);
  MeshHider& shower = runtime.CreateObject("Shower").AddComponent<MeshHider>();
  shower.isHideMeshes = false;
  shower.tohideMeshRenderers = {Ref<MeshRenderer>(&off)};
  runtime.Frame(kFrame);
  EXPECT_TRUE(off.IsEnabled());
}

class AutoDestroyTest : public DiagnosticsTest {
 protected:
  /// The frame (from 1) at whose end the object is gone, or 0 when it lives through `frames`.
  int FrameOfRemoval(const Ref<SceneObject>& object, int frames, int switchOffAt = -1, int switchOnAt = -1) {
    for (int frame = 1; frame <= frames; ++frame) {
      if (frame == switchOffAt) object->SetActive(false);
      if (frame == switchOnAt) object->SetActive(true);
      runtime.Frame(kFrame);
      if (!object) return frame;
    }
    return 0;
  }
};

TEST_F(AutoDestroyTest, TheObjectGoesSecAfterEnablingAndSwitchingItOffDoesNotCancelThat) {
  // 0.5 scaled seconds at 1/60 s a frame: the 30th frame reaches it.
  // Built in one batch, as a scene file is, so that the first enabling sees the scene's sec.
  auto spawn = [&](const char* name) -> SceneObject& {
    Runtime::CreationBatch batch(runtime);
    SceneObject& object = runtime.CreateObject(name);
    object.AddComponent<AutoDestroy>().sec = 0.5f;
    return object;
  };
  SceneObject& spark = spawn("Spark");
  SceneObject& child = runtime.CreateObject("Child");
  child.GetTransform().SetParent(&spark.GetTransform());
  Ref<SceneObject> childRef(&child);
  EXPECT_EQ(FrameOfRemoval(Ref<SceneObject>(&spark), 60), 30);
  EXPECT_FALSE(childRef);

  // Off at frame 5, on again at frame 10: still gone at the first timer's end, not at the second's.
  SceneObject& flicker = spawn("Flicker");
  EXPECT_EQ(FrameOfRemoval(Ref<SceneObject>(&flicker), 60, 5, 10), 30);
  // The second enabling's timer finds its object gone and ends without harm.
  RunFrames(runtime, 20);
  EXPECT_EQ(DelayedDestroyer::Of(runtime).PendingCount(), 0u);
}

TEST_F(DiagnosticsTest, AnimationTesterFindsItsOwnAnimatorAndTriggersPlay) {
  SceneObject& object = runtime.CreateObject("Tester");
  Animator& animator = object.AddComponent<Animator>();
  AnimationTester_Animator& tester = object.AddComponent<AnimationTester_Animator>();
  tester.Play();  // before Init: no animator yet, nothing happens
  EXPECT_FALSE(animator.IsTriggerPending("Play"));
  tester.Init();
  EXPECT_EQ(tester.animator.Get(), &animator);
  tester.Play();
  EXPECT_TRUE(animator.IsTriggerPending("Play"));

  // A set animator elsewhere is kept.
  Animator& other = runtime.CreateObject("Other").AddComponent<Animator>();
  AnimationTester_Animator& pointed = runtime.CreateObject("Pointed").AddComponent<AnimationTester_Animator>();
  pointed.animator = Ref<Animator>(&other);
  pointed.Init();
  EXPECT_EQ(pointed.animator.Get(), &other);
}

TEST_F(DiagnosticsTest, SpliterMovesItsChildrenToTheTopKeepingWhereTheyAre) {
  SceneObject& separator = runtime.CreateObject("--- Track ---");
  separator.GetTransform().SetPosition(Vector3(0, 0, 10));
  separator.AddComponent<Spliter>();
  std::vector<SceneObject*> children;
  for (float x : {1.0f, 2.0f}) {
    SceneObject& child = runtime.CreateObject("Child");
    child.GetTransform().SetParent(&separator.GetTransform(), false);
    child.GetTransform().SetLocalPosition(Vector3(x, 0, 0));
    children.push_back(&child);
  }
  runtime.Frame(kFrame);
  EXPECT_TRUE(separator.GetTransform().Children().empty());
  for (SceneObject* child : children) {
    EXPECT_EQ(child->GetTransform().Parent(), nullptr);
    EXPECT_FLOAT_EQ(child->GetTransform().Position().z, 10);
  }
}

}  // namespace
