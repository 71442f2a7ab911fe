// InputSystem: the finger on the play area. It sits on a full-screen UI element and turns the event
// system's pointer callbacks into touch, release, drag and swipe events and the last drag delta.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/camera.h"
#include "engine/ui/pointer_events.h"
#include "game/core/singletons.h"

class InputSystem : public engine::Component,
                    public engine::IPointerDownHandler,
                    public engine::IPointerUpHandler,
                    public engine::IDragHandler {
 public:
  enum class SwipeDirection { Up = 0, Down = 1, Right = 2, Left = 3 };

  /// The first live InputSystem created, or nullptr.
  static InputSystem* Instance() { return instance.Get(); }

  /// Raised on every pointer down.
  engine::Event<> OnTouch;
  /// Raised on every pointer up.
  engine::Event<> OnRelease;
  /// Raised on pointer up when the movement since the press has a dominant axis.
  engine::Event<SwipeDirection> OnSwipe;
  /// Raised on every drag callback with its delta in screen pixels.
  engine::Event<engine::Vector2> OnDragAction;

  /// Drag pixels gathered since the steering last took them (TakeInputedVector); a resting finger
  /// adds nothing, so the runner moves sideways only as far as the finger moved. Zeroed on release.
  engine::Vector2 inputedVector{0, 0};
  /// The screen the game's steering is tuned on (portrait pixels).
  static constexpr engine::Vector2 defaultResolution{1080, 1920};
  /// defaultResolution over the real screen size, as of the last filtering.
  engine::Vector2 coeffResolution{1, 1};

  /// True from pointer down to pointer up.
  bool IsNowInputed() const { return isNowInputed; }

  void OnPointerDown(const engine::PointerEventData& eventData) override;
  void OnDrag(const engine::PointerEventData& eventData) override;
  void OnPointerUp(const engine::PointerEventData& eventData) override;

  /// The delta as it would measure on a 1080 x 1920 screen, with z = 0.
  engine::Vector3 FilterVectorByResolution(const engine::Vector2& _delta);
  /// FilterVectorByResolution(inputedVector) as (x, y).
  engine::Vector2 GetInputedVectorWithFilter();
  /// The drag pixels gathered since the last call, which starts the next gathering from zero.
  engine::Vector2 TakeInputedVector();

  template <class F>
  void DeclareFields(F&) {}

 protected:
  void OnCreate() override { instance.Register(this); }
  void OnFirstFrame() override;

 private:
  /// The world point on the main camera's near plane under the pointer of the current event;
  /// without a camera `point` is left as it is.
  void GetSwipePoints(engine::Vector3& point) const;
  /// Raises OnSwipe for the dominant axis of the movement between press and release.
  void Swipe();

  static inline FirstWinsInstance<InputSystem> instance;
  bool isNowInputed = false;
  engine::Ref<engine::Camera> _mainCamera;
  engine::Vector3 _startTouchPosition{0, 0, 0};
  engine::Vector3 _endTouchPosition{0, 0, 0};
  engine::Vector2 pointerPosition{0, 0};
};
