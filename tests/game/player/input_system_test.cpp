// Touch input through the UI event system: touch and release events, the drag vector and its life,
// swipe classification by the dominant axis, and the resolution filter.
#include "game/player/input_system.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/input.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_system.h"
#include "tests/game/game_fixture.h"
#include "tests/support/test_runtime.h"

using namespace engine;
using Swipe = InputSystem::SwipeDirection;

namespace {

// Sends touch events through the real UI event system to an InputSystem on a full-size touch area
// and records the events it raises. Frame pushes its events and then runs one frame that handles
// them; Gesture builds a whole press, drag and lift from such frames. The handlers add to lists
// that last for the whole test, so a test with several cases clears them in between. The screen is
// set to 540 by 960 before the canvas is built, and the positions in the tests are pixels of that
// screen.
class InputSystemTest : public ::testing::Test, FreshGameState {
 protected:
  InputSystemTest() {
    Screen::width = 540;
    Screen::height = 960;
    UiSystem::Install(runtime);
    SceneObject& cameraObject = runtime.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    camera = &cameraObject.AddComponent<Camera>();
    SceneObject& canvas = runtime.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    SceneObject& area = runtime.CreateObject("Touch Area");
    area.GetTransform().SetParent(&canvas.GetTransform());
    area.AddComponent<RectTransform>().FillParent();
    area.AddComponent<UiImage>().color = Color::Clear();
    input = &area.AddComponent<InputSystem>();
    connections.push_back(input->OnTouch.Subscribe([this] { ++touches; }));
    connections.push_back(input->OnRelease.Subscribe([this] { ++releases; }));
    connections.push_back(input->OnSwipe.Subscribe([this](Swipe direction) { swipes.push_back(direction); }));
    connections.push_back(input->OnDragAction.Subscribe([this](Vector2 delta) { drags.push_back(delta); }));
    Frame();
  }

  void Frame(std::vector<InputEvent> events = {}) {
    for (const InputEvent& e : events) Input::Push(e);
    runtime.Frame(testing_support::kFrame);
  }
  static InputEvent Down(Vector2 p) { return {InputEvent::Type::TouchDown, 1, p, Key::None}; }
  static InputEvent Move(Vector2 p) { return {InputEvent::Type::TouchMove, 1, p, Key::None}; }
  static InputEvent Up(Vector2 p) { return {InputEvent::Type::TouchUp, 1, p, Key::None}; }
  /// A finger pressed at `from`, moved in three steps to `to`, lifted there.
  void Gesture(Vector2 from, Vector2 to) {
    Frame({Down(from)});
    // For a move of 120 the points lie at 40, 80 and 120, each in a frame of its own; the last one
    // is the lifting point, so the lift adds no movement.
    for (int i = 1; i <= 3; ++i) Frame({Move(from + (to - from) * (static_cast<float>(i) / 3))});
    Frame({Up(to)});
  }

  int savedWidth = Screen::width, savedHeight = Screen::height;
  Runtime runtime;
  Camera* camera = nullptr;
  InputSystem* input = nullptr;
  int touches = 0, releases = 0;
  std::vector<Swipe> swipes;
  std::vector<Vector2> drags;
  // Declared last and so destroyed first, while the runtime, the input system and the lists the
  // handlers write to still exist.
  std::vector<Connection> connections;
};

TEST_F(InputSystemTest, ATapTouchesAndReleasesWithoutASwipe) {
  Frame({Down({270, 480})});
  EXPECT_EQ(touches, 1);
  EXPECT_TRUE(input->IsNowInputed());
  Frame({Up({270, 480})});
  EXPECT_EQ(releases, 1);
  EXPECT_FALSE(input->IsNowInputed());
  EXPECT_TRUE(swipes.empty());
}

TEST_F(InputSystemTest, AReleaseRaisesOneSwipeAlongTheDominantAxis) {
  struct Case {
    Vector2 move;
    std::vector<Swipe> expected;
  };
  // A lead of one pixel decides the axis: 61 against 60 is horizontal, 60 against 61 vertical. The
  // sign then gives the direction, with positive y as up. A gesture that ends where it began
  // raises nothing.
  const Case cases[] = {
      {{120, 0}, {Swipe::Right}},
      {{-120, 0}, {Swipe::Left}},
      {{0, 120}, {Swipe::Up}},
      {{0, -120}, {Swipe::Down}},
      {{61, 60}, {Swipe::Right}},
      {{-61, -60}, {Swipe::Left}},
      {{60, 61}, {Swipe::Up}},
      {{-60, -61}, {Swipe::Down}},
      {{3, 1}, {Swipe::Right}},  // no minimum distance
      {{0, 0}, {}},
  };
  for (const Case& c : cases) {
    swipes.clear();
    Gesture({270, 480}, Vector2(270, 480) + c.move);
    EXPECT_EQ(swipes, c.expected) << "move " << c.move.x << ", " << c.move.y;
  }
}

TEST_F(InputSystemTest, ACameraMovingUnderAStillFingerCountsAsASwipe) {
  Frame({Down({270, 480})});
  // Swipes are measured between world points seen through the camera. With the camera 1 higher at
  // the release, the same pixel stands for a higher point, and the difference points up.
  camera->GetTransform().SetPosition({0, 1, 0});
  Frame({Up({270, 480})});
  EXPECT_EQ(swipes, std::vector<Swipe>{Swipe::Up}) << "both points are taken where the camera is at the moment";
}

TEST_F(InputSystemTest, TheDragVectorGathersTheDeltasUntilTheSteeringTakesThemOrTheFingerLifts) {
  Frame({Down({100, 100})});
  Frame({Move({130, 100})});
  Frame({Move({150, 110})});
  // Each delta is the step from the previous position: 100 to 130 gives (30, 0), then (20, 10),
  // which add up to the (50, 10) below.
  EXPECT_EQ(drags, (std::vector<Vector2>{{30, 0}, {20, 10}}));
  EXPECT_EQ(input->inputedVector, Vector2(50, 10)) << "both frames' movement waits for the steering";
  EXPECT_EQ(input->TakeInputedVector(), Vector2(50, 10));
  EXPECT_EQ(input->inputedVector, Vector2(0, 0));
  // Frames without a move event add nothing, so the vector stays at the zero that taking it left
  // behind.
  Frame();
  Frame();
  EXPECT_EQ(input->TakeInputedVector(), Vector2(0, 0)) << "a resting finger does not steer";
  Frame({Move({140, 110})});
  EXPECT_EQ(input->inputedVector, Vector2(-10, 0));
  // The (-10, 0) has not been taken yet; the lift drops it, so no steering is left over for the
  // next touch.
  Frame({Up({140, 110})});
  EXPECT_EQ(input->inputedVector, Vector2(0, 0));
  EXPECT_FALSE(input->IsNowInputed());
}

TEST_F(InputSystemTest, TheFilterMeasuresDeltasAsOnTheReferenceScreen) {
  struct Case {
    int width, height;
    Vector2 delta;
    Vector3 filtered;
  };
  // Each axis is scaled by itself to 1080 by 1920: a width of 540 doubles x and 720 gives 1.5,
  // while a height of 2400 gives 0.8, so 24 becomes 19.2.
  const Case cases[] = {
      {540, 960, {10, 10}, {20, 20, 0}},
      {1080, 1920, {10, -4}, {10, -4, 0}},
      {720, 1280, {10, 10}, {15, 15, 0}},
      {1080, 2400, {50, 24}, {50, 19.2f, 0}},
  };
  for (const Case& c : cases) {
    Screen::width = c.width;
    Screen::height = c.height;
    const Vector3 filtered = input->FilterVectorByResolution(c.delta);
    EXPECT_FLOAT_EQ(filtered.x, c.filtered.x) << c.width << "x" << c.height;
    EXPECT_FLOAT_EQ(filtered.y, c.filtered.y) << c.width << "x" << c.height;
    EXPECT_EQ(filtered.z, 0);
    // The factor has to follow the current width at each call, as the size changes from case to
    // case on one input system.
    EXPECT_FLOAT_EQ(input->coeffResolution.x, 1080.0f / static_cast<float>(c.width));
  }
  Screen::width = 540;
  Screen::height = 960;
  // Set by hand, without a touch, so that only the filter acts: at 540 by 960 both factors are 2.
  input->inputedVector = {25, -5};
  EXPECT_EQ(input->GetInputedVectorWithFilter(), Vector2(50, -10));
}

TEST_F(InputSystemTest, TheFirstInputSystemStaysRegistered) {
  EXPECT_EQ(InputSystem::Instance(), input);
  // The second one is added while the first is still alive, so it must not take over the shared
  // instance.
  runtime.CreateObject("Second").AddComponent<InputSystem>();
  EXPECT_EQ(InputSystem::Instance(), input);
}

}  // namespace
