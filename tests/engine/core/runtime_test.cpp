// The frame order, the component lifecycle and deferred destruction.
#include "engine/core/runtime.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/routine_scheduler.h"
#include "engine/core/time.h"
#include "tests/support/test_runtime.h"

using namespace engine;
using ::testing::ElementsAre;
using testing_support::kFrame;
using testing_support::RunFrames;

namespace {

// Shared by all components of a test, so that it shows the order of hooks across objects and not
// only within one.
std::vector<std::string> journal;

class Recorder : public Component {
 public:
  // Read when a hook runs. A label assigned after AddComponent comes too late for create and
  // enable, which are then logged as "r", unless a creation batch holds them back.
  std::string label = "r";

 protected:
  void OnCreate() override { journal.push_back(label + ".create"); }
  void OnEnable() override { journal.push_back(label + ".enable"); }
  void OnDisable() override { journal.push_back(label + ".disable"); }
  void OnFirstFrame() override {
    journal.push_back(label + ".first");
    // Begun in the first frame, but its first entry comes in the second, because the routine waits
    // before it writes.
    StartRoutine(EachFrame());
  }
  void OnFrame() override { journal.push_back(label + ".frame"); }
  void OnLateFrame() override { journal.push_back(label + ".late"); }
  void OnPhysicsStep() override { journal.push_back(label + ".physics"); }
  void OnDestroy() override { journal.push_back(label + ".destroy"); }
  void OnGui() override { journal.push_back(label + ".gui"); }

 private:
  Routine EachFrame() {
    // Has no end of its own. It stops when its host is disabled with its object or destroyed.
    for (;;) {
      co_await NextFrame();
      journal.push_back(label + ".routine");
    }
  }
};

// Has no hooks and leaves no trace in the journal. It serves lookups by type and as a neighbour
// that must survive.
class Plain : public Component {};

// Writes its label at each frame hook, and does once what a test gives it to do there.
class Switcher : public Component {
 public:
  std::string label;
  std::function<void()> onFrame;

 protected:
  void OnFrame() override {
    journal.push_back(label);
    // The action is taken out before it is called, so it runs once and may itself set a new one
    // for a later frame.
    if (std::function<void()> action = std::exchange(onFrame, nullptr)) action();
  }
};

class RuntimeTest : public ::testing::Test {
 protected:
  // The journal outlives each test, so what earlier tests wrote has to go before a new one starts.
  void SetUp() override { journal.clear(); }
  Runtime runtime;
};

TEST_F(RuntimeTest, FrameRunsHooksInTheWrittenOrder) {
  SceneObject& object = runtime.CreateObject("A");
  object.AddComponent<Recorder>();
  // Both hooks run inside AddComponent when the object is active. The first-frame hook waits for
  // the next frame.
  EXPECT_THAT(journal, ElementsAre("r.create", "r.enable"));
  journal.clear();

  runtime.Frame(0.02f);  // exactly one physics step
  EXPECT_THAT(journal, ElementsAre("r.first", "r.physics", "r.frame", "r.late", "r.gui"));
  journal.clear();
  runtime.Frame(0.02f);
  // Routines resume between the frame hooks and the late ones, and the first-frame hook does not
  // come again.
  EXPECT_THAT(journal, ElementsAre("r.physics", "r.frame", "r.routine", "r.late", "r.gui"));
}

TEST_F(RuntimeTest, HooksRunInCreationOrderAcrossObjects) {
  for (std::string label : {"a", "b", "c"}) runtime.CreateObject(label).AddComponent<Recorder>().label = label;
  journal.clear();
  // A frame of no length has no physics step, which keeps those entries out. The order goes hook
  // by hook: all objects finish one before the next begins.
  runtime.Frame(0.0f);
  EXPECT_THAT(journal, ElementsAre("a.first", "b.first", "c.first", "a.frame", "b.frame", "c.frame", "a.late", "b.late",
                                   "c.late", "a.gui", "b.gui", "c.gui"));
}

TEST_F(RuntimeTest, FixedStepsFollowScaledTimeAndTheCap) {
  runtime.CreateObject("A").AddComponent<Recorder>();
  // Counts entries in the journal, so it has to be cleared before each measurement.
  auto steps = [&] { return std::count(journal.begin(), journal.end(), "r.physics"); };
  journal.clear();
  RunFrames(runtime, 60);  // one second of 1/60 s frames
  // Steps are 0.02 s long, so one second holds 50, though no single 1/60 s frame is long enough
  // for one. The remainder has to carry over from frame to frame. At half scale the same frames
  // give 25.
  EXPECT_EQ(steps(), 50);

  journal.clear();
  Time::timeScale = 0.5f;
  RunFrames(runtime, 60);
  EXPECT_EQ(steps(), 25);

  journal.clear();
  Time::timeScale = 0;
  RunFrames(runtime, 10);
  EXPECT_EQ(steps(), 0);

  // A ten-second stall counts as the cap (1/3 s), not as 500 steps.
  journal.clear();
  Time::timeScale = 1;
  runtime.Frame(10.0f);
  // The capped third of a second holds 16.67 steps, so 16 are due, or 17 with time left over from
  // before.
  EXPECT_LE(steps(), 17);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, 1.0f / 3.0f);
}

TEST_F(RuntimeTest, APauseReachesTheGameBeforeTheSystemsOnceEachTime) {
  // The game writes what it keeps back into the store, then the store's system writes the disk.
  std::vector<std::string> order;
  struct Flusher final : FrameSystem {
    std::vector<std::string>* order = nullptr;
    void ApplicationPaused(bool paused) override { order->push_back(paused ? "system paused" : "system resumed"); }
  } flusher;
  flusher.order = &order;
  runtime.AddSystem(flusher);
  Connection game = runtime.OnApplicationPause.Subscribe(
      [&order](bool paused) { order.push_back(paused ? "game paused" : "game resumed"); });
  runtime.SetApplicationPaused(true);
  // Ignored because the state does not change, so neither the game nor the system hears of it
  // twice.
  runtime.SetApplicationPaused(true);  // a second report of the same state
  EXPECT_TRUE(runtime.ApplicationPaused());
  runtime.SetApplicationPaused(false);
  EXPECT_THAT(order, ::testing::ElementsAre("game paused", "system paused", "game resumed", "system resumed"));
  // The runtime belongs to the fixture and outlives this local system, so the system must be taken
  // out before it goes out of scope.
  runtime.RemoveSystem(flusher);
}

TEST_F(RuntimeTest, FocusChangesAndTheQuitReachTheGameBeforeTheSystemsOnceEachTime) {
  std::vector<std::string> order;
  struct Flusher final : FrameSystem {
    std::vector<std::string>* order = nullptr;
    void ApplicationFocused(bool focused) override { order->push_back(focused ? "system focused" : "system blurred"); }
    void ApplicationQuitting() override { order->push_back("system quits"); }
  } flusher;
  flusher.order = &order;
  runtime.AddSystem(flusher);
  Connection focus = runtime.OnApplicationFocus.Subscribe(
      [&order](bool focused) { order.push_back(focused ? "game focused" : "game blurred"); });
  Connection quit = runtime.OnApplicationQuit.Subscribe([&order] { order.push_back("game quits"); });
  EXPECT_TRUE(runtime.ApplicationFocused());
  // The runtime starts out focused, so this call reports nothing and the order begins with the
  // blur.
  runtime.SetApplicationFocused(true);  // already focused
  runtime.SetApplicationFocused(false);
  runtime.SetApplicationFocused(false);
  EXPECT_FALSE(runtime.ApplicationFocused());
  runtime.SetApplicationFocused(true);
  runtime.NotifyApplicationQuit();
  // The second call does nothing: the quit appears once in the order for the game and once for the
  // system.
  runtime.NotifyApplicationQuit();  // the app's exit paths may meet
  EXPECT_TRUE(runtime.ApplicationQuitting());
  EXPECT_THAT(order, ::testing::ElementsAre("game blurred", "system blurred", "game focused", "system focused",
                                            "game quits", "system quits"));
  runtime.RemoveSystem(flusher);
}

TEST_F(RuntimeTest, ObjectCreatedInactiveWakesOnActivation) {
  SceneObject& parent = runtime.CreateObject("Parent");
  SceneObject& child = runtime.CreateObject("Child");
  child.GetTransform().SetParent(&parent.GetTransform());
  parent.SetActive(false);
  // The child is active itself but its parent is not, so no hook runs yet, not even create.
  child.AddComponent<Recorder>();
  RunFrames(runtime, 2);
  EXPECT_TRUE(journal.empty());

  parent.SetActive(true);
  EXPECT_THAT(journal, ElementsAre("r.create", "r.enable"));
  journal.clear();
  // Switching the parent off disables the child's component although the child's own flag stays
  // true. Create is not undone and has run just once.
  parent.SetActive(false);
  EXPECT_THAT(journal, ElementsAre("r.disable"));
  EXPECT_FALSE(child.ActiveInHierarchy());
  EXPECT_TRUE(child.ActiveSelf());
}

TEST_F(RuntimeTest, DisabledComponentGetsCreateButNoEnableOrFrames) {
  SceneObject& object = runtime.CreateObject("A");
  {
    // Holds back the hooks until the end of this block. Without it, AddComponent would enable the
    // component before SetEnabled(false) could take effect.
    Runtime::CreationBatch batch(runtime);
    object.AddComponent<Recorder>().SetEnabled(false);
  }
  RunFrames(runtime, 2);
  EXPECT_THAT(journal, ElementsAre("r.create"));
}

TEST_F(RuntimeTest, DestroyedObjectIsRemovedAtTheEndOfTheFrame) {
  SceneObject& object = runtime.CreateObject("A");
  SceneObject& child = runtime.CreateObject("B");
  child.GetTransform().SetParent(&object.GetTransform());
  Recorder& recorder = child.AddComponent<Recorder>();
  // One reference to the parent and one to a component of its child, to follow how destroying the
  // parent takes the whole branch along.
  Ref<SceneObject> ref(object);
  Ref<Recorder> childRef(recorder);
  runtime.Frame(kFrame);
  journal.clear();

  Destroy(object);
  EXPECT_NE(ref, nullptr) << "still there until the end of the frame";
  EXPECT_NE(childRef, nullptr);
  // Objects are removed at the end of this frame. From then on the references compare equal to
  // null, although nobody has reset them.
  runtime.Frame(kFrame);
  EXPECT_EQ(ref, nullptr);
  EXPECT_EQ(childRef, nullptr);
  EXPECT_EQ(journal.back(), "r.destroy");
  EXPECT_TRUE(runtime.Objects().empty());
}

TEST_F(RuntimeTest, RefToAReusedSlotStaysNone) {
  Ref<SceneObject> old(runtime.CreateObject("Old"));
  Destroy(*old);
  runtime.Frame(kFrame);
  // May take the place the old object has freed. The old reference must stay empty all the same
  // and not come to mean the new object.
  SceneObject& fresh = runtime.CreateObject("Fresh");
  EXPECT_EQ(old, nullptr);
  EXPECT_NE(Ref<SceneObject>(fresh), old);
}

TEST_F(RuntimeTest, DestroyingAComponentKeepsItsObject) {
  SceneObject& object = runtime.CreateObject("A");
  Recorder& recorder = object.AddComponent<Recorder>();
  object.AddComponent<Plain>();
  Destroy(recorder);
  // The component still gets disable before destroy. It was destroyed before its first frame, so
  // neither the first-frame hook nor the frame hook appears in the journal.
  runtime.Frame(kFrame);
  EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
  EXPECT_NE(object.GetComponent<Plain>(), nullptr);
  EXPECT_THAT(journal, ElementsAre("r.create", "r.enable", "r.disable", "r.destroy"));
}

TEST_F(RuntimeTest, AHookSwitchingOthersReachesThoseThePassHasStillToCallOnly) {
  std::vector<Switcher*> s;
  for (std::string label : {"a", "b", "c", "d", "e", "g"}) {
    s.push_back(&runtime.CreateObject(label).AddComponent<Switcher>());
    s.back()->label = label;
  }
  Switcher& a = *s[0];
  Switcher& b = *s[1];
  Switcher& c = *s[2];
  Switcher& d = *s[3];
  Switcher& e = *s[4];
  Switcher& g = *s[5];
  // Off from the start, so that it can be switched on while a pass is under way.
  g.SetEnabled(false);
  runtime.Frame(kFrame);
  EXPECT_THAT(journal, ElementsAre("a", "b", "c", "d", "e"));

  journal.clear();
  // Runs first, with all others still ahead. Thus c is skipped, g is called in this same pass, and
  // b, switched off and on again, keeps its place and is called once.
  a.onFrame = [&] {
    c.SetEnabled(false);
    g.SetEnabled(true);
    b.SetEnabled(false);
    b.SetEnabled(true);
  };
  // Runs when a, b and c are behind it. Switching a and c on does not call them in this pass, e is
  // skipped because its object goes off, and the new f waits for the next frame.
  d.onFrame = [&] {
    a.SetEnabled(false);
    a.SetEnabled(true);
    c.SetEnabled(true);
    e.Owner().SetActive(false);
    runtime.CreateObject("f").AddComponent<Switcher>().label = "f";
  };
  runtime.Frame(kFrame);
  EXPECT_THAT(journal, ElementsAre("a", "b", "d", "g")) << "a and c were passed, e went off, f waits";

  journal.clear();
  e.Owner().SetActive(true);
  runtime.Frame(kFrame);
  // Components switched back on return to their old places in creation order. The new one comes
  // last.
  EXPECT_THAT(journal, ElementsAre("a", "b", "c", "d", "e", "g", "f"));
}

TEST_F(RuntimeTest, ASystemIsFoundWhileRegisteredAndOnlyInItsOwnRuntime) {
  struct Probe : FrameSystem {};
  struct Other : FrameSystem {};
  Probe probe;
  Other other;
  EXPECT_EQ(runtime.FindSystem<Probe>(), nullptr);
  // A system of another type must not be returned for Probe, so the lookup goes by type and not by
  // mere presence.
  runtime.AddSystem(other);
  EXPECT_EQ(runtime.FindSystem<Probe>(), nullptr);
  runtime.AddSystem(probe);
  EXPECT_EQ(runtime.FindSystem<Probe>(), &probe);
  {
    // A second runtime beside the first. Each finds its own Probe, so the lookup cannot rest on
    // one shared slot for each type.
    Runtime second;
    EXPECT_EQ(second.FindSystem<Probe>(), nullptr);
    Probe secondProbe;
    second.AddSystem(secondProbe);
    EXPECT_EQ(second.FindSystem<Probe>(), &secondProbe);
    EXPECT_EQ(runtime.FindSystem<Probe>(), &probe);
    // The local system is destroyed before the runtime declared above it, so it has to be removed
    // first.
    second.RemoveSystem(secondProbe);
  }
  runtime.RemoveSystem(probe);
  EXPECT_EQ(runtime.FindSystem<Probe>(), nullptr);
  EXPECT_EQ(runtime.FindSystem<Other>(), &other);
  runtime.RemoveSystem(other);
}

TEST_F(RuntimeTest, CreationBatchWakesEverythingAfterItIsBuilt) {
  {
    Runtime::CreationBatch batch(runtime);
    runtime.CreateObject("A").AddComponent<Recorder>().label = "a";
    runtime.CreateObject("B").AddComponent<Recorder>().label = "b";
    EXPECT_TRUE(journal.empty());
  }
  // The labels are already set when the hooks run, so create is logged as "a" and "b" and not as
  // "r". Each object gets create and enable together before the next one's turn.
  EXPECT_THAT(journal, ElementsAre("a.create", "a.enable", "b.create", "b.enable"));
}

TEST_F(RuntimeTest, FindsByTagTypeAndPath) {
  SceneObject& canvas = runtime.CreateObject("Canvas");
  SceneObject& coins = runtime.CreateObject("Coins");
  coins.GetTransform().SetParent(&canvas.GetTransform());
  coins.SetTag("CoinUI");
  coins.AddComponent<Plain>();
  EXPECT_EQ(runtime.FindWithTag("CoinUI"), &coins);
  EXPECT_EQ(runtime.Find("Canvas/Coins"), &coins);
  EXPECT_EQ(runtime.FindObjectOfType<Plain>(), coins.GetComponent<Plain>());
  // Inactive objects drop out of lookups by tag and by type. Passing true to the lookup by type
  // includes them again.
  coins.SetActive(false);
  EXPECT_EQ(runtime.FindWithTag("CoinUI"), nullptr);
  EXPECT_EQ(runtime.FindObjectOfType<Plain>(), nullptr);
  EXPECT_NE(runtime.FindObjectOfType<Plain>(true), nullptr);
}

}  // namespace
