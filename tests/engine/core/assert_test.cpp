// Programmer mistakes that would corrupt or lose data stop at an assertion naming the function, and
// tests can take over what a failed assertion does.
#include "engine/core/assert.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/core/input_recording.h"
#include "engine/core/process_state.h"
#include "engine/core/ref.h"
#include "engine/core/result.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "tests/support/assert_capture.h"
#include "tests/support/misuse.h"

using namespace engine;

namespace {

// Drives the engine into calls that it must refuse and checks that each one ends the process with
// the right message. A table pairs a small function with the message it must die with, and a
// single parameterized death test runs one row at a time, so covering another misuse takes only
// another row. The tests after it cover plain results and statuses and the replaceable assert
// handler. The failed result built here feeds several rows and the handler test, which expect its
// text to come back inside the assertion message.
Result<int> Broken() { return Result<int>::Fail("levels/level_3.json: objects[2]: expected an object"); }

// The messages are regular expressions searched for in the child's error output, hence the escaped
// brackets; a row may give only the start of a message, as those ending at level_3.json do.
const testing_support::Misuse kMisuses[] = {
    {"ValueOfAFailedResult",
     [] {
       Result<int> result = Broken();
       (void)result.Value();
     },
     "Result::Value\\(\\): called on a failed result: levels/level_3.json: objects\\[2\\]: expected an object"},
    {"ValueOfAFailedConstResult",
     [] {
       const Result<int> result = Broken();
       (void)result.Value();
     },
     "Result::Value\\(\\): called on a failed result: levels/level_3.json"},
    {"ValueMovedOutOfAFailedResult", [] { (void)Broken().Value(); },
     "Result::Value\\(\\): called on a failed result: levels/level_3.json"},
    {"ResultFailWithoutAMessage", [] { (void)Result<int>::Fail(""); }, "Result::Fail\\(\\): the message is empty"},
    {"StatusFailWithoutAMessage", [] { (void)Status::Fail(std::string()); },
     "Status::Fail\\(\\): the message is empty"},
    {"LoadSceneBeyondTheBuildList",
     [] {
       Runtime runtime;
       // With one scene listed, 0 is the only valid index and 1 is the first past the end.
       runtime.Scenes().SetBuildList({{"Main", [](Scene&) { return Status::Ok(); }}});
       runtime.Scenes().LoadScene(1);
     },
     "SceneManager::LoadScene\\(\\): build index out of range"},
    {"LoadSceneBelowZero",
     [] {
       Runtime runtime;
       runtime.Scenes().LoadScene(-1);
     },
     "SceneManager::LoadScene\\(\\): build index out of range"},
    {"SceneAtAnIndexNotLoaded",
     [] {
       Runtime runtime;
       (void)runtime.Scenes().GetSceneAt(runtime.Scenes().SceneCount());
     },
     "SceneManager::GetSceneAt\\(\\): index out of range"},
    {"ThroughARefToADestroyedObject",
     [] {
       Runtime runtime;
       SceneObject& object = runtime.CreateObject("Doomed");
       Ref<SceneObject> ref(object);
       runtime.Destroy(object);
       // A destroyed object goes only when a frame ends; without this frame the reference would
       // still find its target and nothing would die.
       runtime.Frame(1.0f / 60.0f);
       (void)ref->Name();
     },
     "Ref::operator->\\(\\): the target is none"},
    {"ThroughARefNeverSet", [] { (void)Ref<SceneObject>()->Name(); }, "Ref::operator->\\(\\): the target is none"},
    {"ParentInsideItsOwnSubtree",
     [] {
       Runtime runtime;
       SceneObject& parent = runtime.CreateObject("Parent");
       SceneObject& child = runtime.CreateObject("Child");
       child.GetTransform().SetParent(&parent.GetTransform());
       // The child already hangs under the parent, so this link would close a loop.
       parent.GetTransform().SetParent(&child.GetTransform());
     },
     "Transform::SetParent\\(\\): the new parent is inside this subtree"},
    {"ProcessResetDuringARun",
     [] {
       Runtime runtime;
       ResetProcessState();
     },
     "ResetProcessState\\(\\): a runtime is still alive"},
    {"TwoReplaysAtOnce",
     [] {
       InputReplayer first{InputRecording{}};
       InputReplayer second{InputRecording{}};
     },
     "InputReplayer::InputReplayer\\(\\): another replay is already playing"},
};

class CoreMisuseDeathTest : public testing_support::MisuseDeathTest {};

TEST_P(CoreMisuseDeathTest, StopsWithAMessageNamingTheFunction) { EXPECT_DEATH(GetParam().call(), GetParam().message); }

INSTANTIATE_TEST_SUITE_P(Core, CoreMisuseDeathTest, ::testing::ValuesIn(kMisuses), testing_support::MisuseName);

TEST(ResultTest, AFailureCarriesItsMessageAndAnOkHasNone) {
  const Status failed = Status::Fail("prefs.json: cannot write");
  EXPECT_FALSE(failed);
  EXPECT_EQ(failed.Error(), "prefs.json: cannot write");
  EXPECT_TRUE(Status::Ok());
  EXPECT_EQ(Status::Ok().Error(), "");
  Result<std::string> ok = Result<std::string>::Ok("");
  EXPECT_TRUE(ok);
  EXPECT_EQ(ok.Value(), "");
  EXPECT_EQ(std::move(ok).Value(), "");
}

TEST(AssertHandlerTest, ATakenOverAssertReportsTheFullMessageAndTheDefaultComesBack) {
  // Null stands for the default handler, so this check also fails if an earlier test left its own
  // installed.
  const AssertHandler before = SetAssertHandler(nullptr);
  EXPECT_EQ(before, nullptr);
  {
    testing_support::ThrowingAsserts throwing;
    try {
      (void)Broken().Value();
      // Without this a Value() that returned quietly would let the test pass.
      ADD_FAILURE() << "Value() of a failed result returned";
    } catch (const testing_support::AssertionThrown& thrown) {
      EXPECT_STREQ(thrown.what(),
                   "Result::Value(): called on a failed result: levels/level_3.json: objects[2]: expected an object");
    }
  }
  EXPECT_EQ(SetAssertHandler(nullptr), nullptr);
}

TEST(AssertHandlerDeathTest, AHandlerThatReturnsStillEndsTheProcess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The handler is set inside the statement, so it changes only the child process. It ignores the
  // failure and returns, yet the process must still end, with the message followed by the failed
  // expression in parentheses.
  EXPECT_DEATH(
      {
        SetAssertHandler([](const AssertFailure&) {});
        ENGINE_ASSERT(1 + 1 == 3, "AssertHandlerTest: arithmetic is broken");
      },
      "assertion failed: AssertHandlerTest: arithmetic is broken \\(1 \\+ 1 == 3\\)");
}

}  // namespace
