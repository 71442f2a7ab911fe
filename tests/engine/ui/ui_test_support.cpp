/*
 * Builds the UI fixture's scene and drives it one frame at a time. The constructor sets the screen
 * size, installs the UI system in the runtime and makes the canvas that boxes hang from by
 * default. Events passed to Frame go through Input into the next runtime frame, where handlers
 * added by Log append to the fixture's one shared list, so lines from several objects keep their
 * order.
 */
#include "tests/engine/ui/ui_test_support.h"

namespace ui_testing {

void PointerLog::Write(const char* what, const Vector2& v) {
  if (!log) return;
  // std::to_string writes six decimals, so 10 arrives as "10.000000". Cutting the zeros stops at
  // the point, which protects the zero of 10 itself, and then the point goes.
  auto number = [](float f) {
    std::string s = std::to_string(f);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
  };
  log->push_back(Owner().Name() + " " + what + " " + number(v.x) + "," + number(v.y));
}

UiTest::UiTest() {
  Screen::width = 540;
  Screen::height = 960;
  ui = &UiSystem::Install(runtime);
  canvas = &runtime.CreateObject("Canvas").AddComponent<Canvas>();
}

SceneObject& UiTest::Box(const std::string& name, float x, float y, float width, float height, SceneObject* parent) {
  SceneObject& object = runtime.CreateObject(name);
  object.GetTransform().SetParent(&(parent ? *parent : canvas->Owner()).GetTransform());
  RectTransform& rect = object.AddComponent<RectTransform>();
  rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
  rect.sizeDelta = {width, height};
  rect.anchoredPosition = {x, y};
  object.AddComponent<UiImage>();
  return object;
}

PointerLog& UiTest::Log(SceneObject& object) {
  PointerLog& handler = object.AddComponent<PointerLog>();
  handler.log = &log;
  return handler;
}

void UiTest::Frame(std::vector<InputEvent> events) {
  for (const InputEvent& e : events) Input::Push(e);
  runtime.Frame(testing_support::kFrame);
}

InputEvent UiTest::Down(float x, float y, int finger) {
  // A negative finger means the mouse pointer; 0 and up are touches.
  return finger < 0 ? InputEvent{InputEvent::Type::PointerDown, 0, {x, y}, Key::None}
                    : InputEvent{InputEvent::Type::TouchDown, finger, {x, y}, Key::None};
}
InputEvent UiTest::Move(float x, float y, int finger) {
  return finger < 0 ? InputEvent{InputEvent::Type::PointerMove, 0, {x, y}, Key::None}
                    : InputEvent{InputEvent::Type::TouchMove, finger, {x, y}, Key::None};
}
InputEvent UiTest::Up(float x, float y, int finger) {
  return finger < 0 ? InputEvent{InputEvent::Type::PointerUp, 0, {x, y}, Key::None}
                    : InputEvent{InputEvent::Type::TouchUp, finger, {x, y}, Key::None};
}

}  // namespace ui_testing
