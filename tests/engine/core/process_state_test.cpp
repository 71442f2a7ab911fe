// What one test leaves in the process-wide state, the reset takes away before the next one reads it.
#include "engine/core/process_state.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/input.h"
#include "engine/core/random.h"
#include "engine/core/ref.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "tests/support/test_runtime.h"

using namespace engine;

namespace {

// Proves for each kind of process-wide state that ResetProcessState clears it. Every table entry
// pairs a function that disturbs the state with one that tells whether it reads as fresh, and one
// parameterised test runs them all in the same order: fresh, disturbed, reset, fresh again. A
// separate test covers resets registered by modules and references that outlive a reset.
struct Leftover {
  const char* name;
  /// What a test might leave behind.
  void (*leave)();
  /// True when the state reads as in a fresh process.
  bool (*isFresh)();
};

// GoogleTest finds this by its name and prints the case's name in failures instead of the bytes of
// the struct.
void PrintTo(const Leftover& leftover, std::ostream* out) { *out << leftover.name; }

// Ids are handed out across runtimes, so the index given to the first object of a new runtime
// shows whether earlier ones left a trace.
int IndexOfANewObject() {
  Runtime runtime;
  return static_cast<int>(runtime.CreateObject("Probe").Id().index);
}

const Leftover kLeftovers[] = {
    {"Time",
     [] {
       Runtime runtime(RuntimeSettings{0.05f});
       testing_support::RunFrames(runtime, 5);
       Time::timeScale = 0;
     },
     [] {
       return Time::timeScale == 1 && Time::time == 0 && Time::frameCount == 0 && Time::fixedDeltaTime == 0.02f &&
              Time::realtimeSinceStartup == 0;
     }},
    {"Screen",
     [] {
       Screen::width = 320;
       Screen::height = 480;
       Screen::dpi = 326;
     },
     [] { return Screen::width == 1080 && Screen::height == 1920 && Screen::dpi == 0; }},
    {"Application",
     [] {
       Application::isEditor = true;
       Application::isMobilePlatform = true;
       Application::targetFrameRate = 30;
     },
     [] { return !Application::isEditor && !Application::isMobilePlatform && Application::targetFrameRate == -1; }},
    {"HeldTouches",
     [] {
       Input::touchSupported = true;
       Input::Push({InputEvent::Type::TouchDown, 0, {10, 20}, Key::None});
       Input::BeginFrame();
       // Pushed after BeginFrame, so one touch is already held and another is still queued; the
       // reset has to drop both.
       Input::Push({InputEvent::Type::TouchDown, 1, {30, 40}, Key::None});
     },
     [] {
       // Takes in whatever is still queued, so a touch that survived in the queue would be counted
       // too.
       Input::BeginFrame();
       return !Input::touchSupported && Input::TouchCount() == 0;
     }},
    {"EventSource",
     [] {
       Input::SetEventSource([](uint64_t, std::vector<InputEvent>& events, std::string&) {
         events.push_back({InputEvent::Type::KeyDown, 0, {0, 0}, Key::Space});
       });
     },
     [] {
       // The source is asked when a frame begins, so a source left installed would show its key
       // here.
       Input::BeginFrame();
       return Input::FrameEvents().empty();
     }},
    {"RandomSequence",
     [] {
       Random::InitState(17);
       (void)Random::Value();
     },
     [] {
       // A fresh sequence is the one of seed 0, so the next draw must equal the first draw after
       // seeding with 0. The check itself moves the sequence on and so is good for one call per
       // reset.
       const float next = Random::Value();
       Random::InitState(0);
       return next == Random::Value();
     }},
    {"ObjectIds",
     [] {
       Runtime runtime;
       for (const char* name : {"A", "B", "C"}) runtime.CreateObject(name);
     },
     [] { return IndexOfANewObject() == 1; }},
};

class ProcessStateTest : public ::testing::TestWithParam<Leftover> {
 protected:
  // Resets on both sides: before, so that earlier tests cannot spoil the first check, and after,
  // so that a failed case leaves nothing to later ones.
  void SetUp() override { ResetProcessState(); }
  void TearDown() override { ResetProcessState(); }
};

TEST_P(ProcessStateTest, ALeftoverIsGoneAfterTheReset) {
  ASSERT_TRUE(GetParam().isFresh()) << "fresh before anything was left";
  GetParam().leave();
  ASSERT_FALSE(GetParam().isFresh()) << "the leftover must show, or the case proves nothing";
  ResetProcessState();
  EXPECT_TRUE(GetParam().isFresh());
}

INSTANTIATE_TEST_SUITE_P(Core, ProcessStateTest, ::testing::ValuesIn(kLeftovers),
                         [](const ::testing::TestParamInfo<Leftover>& param) { return std::string(param.param.name); });

int moduleResets = 0;

TEST(ProcessStateResetTest, RunsTheResetsModulesRegisteredAndKeepsOldIdsDead) {
  // Static, so repeating the test in one process registers the reset only once.
  static const ProcessStateReset countingReset([] { ++moduleResets; });
  ResetProcessState();
  // Later counts are compared with this one, since resets made earlier in the process may have
  // counted too.
  const int before = moduleResets;
  Ref<SceneObject> kept;
  {
    Runtime runtime;
    kept = runtime.CreateObject("Kept");
  }
  ResetProcessState();
  EXPECT_EQ(moduleResets, before + 1);

  Runtime runtime;
  SceneObject& reused = runtime.CreateObject("Reused");
  EXPECT_EQ(reused.Id().index, kept.Id().index) << "the ids start again from the first slot";
  // The index is the same as before, so something besides the index must keep the old reference
  // from matching the new object.
  EXPECT_EQ(kept, nullptr) << "an id from before the reset never reads as the new object";
}

}  // namespace
