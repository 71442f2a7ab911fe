// A UI fixture: a runtime with the UI system and one canvas on a 540 x 960 screen (half the
// reference), elements placed in reference units, and pointers driven through Input as a backend
// would.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/input.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_system.h"
#include "tests/support/fresh_process.h"
#include "tests/support/test_runtime.h"

namespace ui_testing {

using namespace engine;

/// Writes down every pointer callback it gets: "name down 10,20".
class PointerLog : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerClickHandler,
                   public IDragHandler {
 public:
  std::vector<std::string>* log = nullptr;
  std::vector<PointerEventData> drags;

  void OnPointerDown(const PointerEventData& e) override { Write("down", e.position); }
  void OnPointerUp(const PointerEventData& e) override { Write("up", e.position); }
  void OnPointerClick(const PointerEventData& e) override { Write("click", e.position); }
  void OnDrag(const PointerEventData& e) override {
    drags.push_back(e);
    Write("drag", e.delta);
  }

 private:
  void Write(const char* what, const Vector2& v);
};

// Public, so that the cases of a table can build with it.
class UiTest : public ::testing::Test, testing_support::FreshProcessState {
 public:
  UiTest();

  /// An element under `parent` (the canvas by default) with its lower-left corner at (x, y) of the
  /// parent and a size, in reference units, with a plain image.
  SceneObject& Box(const std::string& name, float x, float y, float width, float height, SceneObject* parent = nullptr);
  PointerLog& Log(SceneObject& object);

  /// Queues events for the next frame and runs it.
  void Frame(std::vector<InputEvent> events = {});
  static InputEvent Down(float x, float y, int finger = -1);
  static InputEvent Move(float x, float y, int finger = -1);
  static InputEvent Up(float x, float y, int finger = -1);

  Runtime runtime;
  UiSystem* ui = nullptr;
  Canvas* canvas = nullptr;
  std::vector<std::string> log;
};

}  // namespace ui_testing
