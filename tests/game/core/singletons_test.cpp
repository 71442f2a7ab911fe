// The three singleton rules and what a destroyed registration reads as.
#include "game/core/singletons.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "tests/game/game_fixture.h"
#include "tests/support/test_runtime.h"

using namespace engine;
using testing_support::kFrame;

namespace {

// Compares three singleton base classes through small components that record which set-up hooks
// ran. Init runs while the component is being added, and InitStart follows in the first frame
// unless the class overrides OnFirstFrame. With SingletonBehaviour the newest component takes over
// and the older one is destroyed; with MonoSingletoneBehaviour the first stays registered. A
// registration whose object is gone reads as null until another component registers.
struct Calls {
  int init = 0;
  int initStart = 0;
};

class Newest : public SingletonBehaviour<Newest> {
 public:
  Calls calls;

 protected:
  void Init() override { ++calls.init; }
  void InitStart() override { ++calls.initStart; }
};

class First : public MonoSingletoneBehaviour<First> {
 public:
  Calls calls;

 protected:
  void Init() override { ++calls.init; }
  void InitStart() override { ++calls.initStart; }
};

// Needs no hooks: it is used to check the message logged when Instance is read with nothing
// registered.
class Plain : public MonoSingletons<Plain> {};

class OwnFirstFrame : public SingletonBehaviour<OwnFirstFrame> {
 public:
  bool ownRan = false;
  bool initStartRan = false;

 protected:
  void InitStart() override { initStartRan = true; }
  // Does not call the base version, and that is why InitStart is left out for this class.
  void OnFirstFrame() override { ownRan = true; }
};

class SingletonTest : public ::testing::Test, FreshGameState {};

TEST_F(SingletonTest, NewestWinsAndTheOlderIsDestroyedBeforeItsFirstFrame) {
  Runtime runtime;
  SceneObject& object = runtime.CreateObject("Managers");
  Newest& older = object.AddComponent<Newest>();
  Newest& newer = runtime.CreateObject("Second").AddComponent<Newest>();
  EXPECT_EQ(Newest::Instance(), &newer);
  EXPECT_EQ(older.calls.init, 1);
  // Taken while the older component is still alive. After the frame the plain reference may no
  // longer be used, but the Ref can be compared with null.
  Ref<Newest> olderRef(older);
  runtime.Frame(kFrame);
  EXPECT_EQ(olderRef, nullptr);
  EXPECT_NE(Ref<SceneObject>(object), nullptr) << "only the component goes";
  EXPECT_EQ(newer.calls.initStart, 1);
}

TEST_F(SingletonTest, FirstWinsAndLaterOnesStillSetUp) {
  Runtime runtime;
  First& first = runtime.CreateObject("A").AddComponent<First>();
  First& second = runtime.CreateObject("B").AddComponent<First>();
  runtime.Frame(kFrame);
  EXPECT_EQ(First::Instance(), &first);
  // Losing the registration does not stop the second component: both get each hook once.
  for (First* f : {&first, &second}) {
    EXPECT_EQ(f->calls.init, 1);
    EXPECT_EQ(f->calls.initStart, 1);
  }
}

TEST_F(SingletonTest, UnloadedRegistrationReadsAsNoneUntilTheNextOne) {
  Runtime runtime;
  Scene& level = runtime.Scenes().CreateScene("Level");
  // Placed in the level scene so that unloading the scene takes both registered components with
  // it.
  SceneObject& object = runtime.CreateObject("A", &level);
  object.AddComponent<First>();
  object.AddComponent<Plain>();
  runtime.Scenes().UnloadSceneAsync(level);
  runtime.Frame(kFrame);
  runtime.Frame(kFrame);
  EXPECT_EQ(First::Instance(), nullptr);
  {
    // The capture surrounds a single read, so the count of 1 means one message per read. The text
    // contains the class name with its namespace, so renaming or moving Plain changes it.
    LogCapture log;
    EXPECT_EQ(Plain::Instance(), nullptr);
    EXPECT_EQ(log.Count("(anonymous namespace)::Plain MonoSingletons is null"), 1);
  }
  First& fresh = runtime.CreateObject("B").AddComponent<First>();
  EXPECT_EQ(First::Instance(), &fresh);
}

TEST_F(SingletonTest, OwnFirstFrameHookReplacesInitStart) {
  Runtime runtime;
  OwnFirstFrame& component = runtime.CreateObject("A").AddComponent<OwnFirstFrame>();
  runtime.Frame(kFrame);
  EXPECT_TRUE(component.ownRan);
  EXPECT_FALSE(component.initStartRan);
}

}  // namespace
