/*
 * Moves the coin in up to two eased steps a frame: towards the tagged target while that is within
 * _distance, then towards a world point worked out by SetUICoordTo3D. OnCreate looks the target up
 * once and computes that point. Without a target OnFrame does nothing, even when the screen point
 * is known. Arrival only deactivates the coin, while the target's touch destroys it.
 */
#include "game/track/coin_move.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"

namespace {
float SquaredDistance(const engine::Vector3& a, const engine::Vector3& b) {
  const engine::Vector3 d = a - b;
  return d.x * d.x + d.y * d.y + d.z * d.z;
}
// The clamp stops a long frame from overshooting: at rate 5, a 0.3 s frame gives 1.5, which
// becomes 1 and lands exactly on the goal.
engine::Vector3 Lerp(const engine::Vector3& from, const engine::Vector3& to, float t) {
  return from + (to - from) * std::clamp(t, 0.0f, 1.0f);
}
}  // namespace

void CoinMove::OnCreate() {
  engine::Runtime& runtime = Owner().GetRuntime();
  _targetTransform = nullptr;
  if (engine::SceneObject* target = _targetTag.empty() ? nullptr : runtime.FindWithTag(_targetTag))
    _targetTransform = engine::Ref<engine::Transform>(target->GetTransform());
  SetUICoordTo3D();
}

void CoinMove::SetUICoordTo3D() {
  engine::SceneObject* counter = Owner().GetRuntime().FindWithTag(coinUITag);
  const engine::Camera* camera = engine::Camera::Main();
  if (!counter || !camera) {
    // Without a counter or a camera there is nowhere on the screen to fly to: the coin stays put.
    hasScreenTarget = false;
    _coinUITransform = nullptr;
    engine::Log::Warning(std::string("CoinMove: no ").append(counter ? "main camera" : "object tagged CoinUI"),
                         &Owner());
    return;
  }
  _coinUITransform = engine::Ref<engine::Transform>(counter->GetTransform());
  // A screen element's position is its pivot in screen pixels; anything else is taken as one already.
  engine::Vector3 point = counter->GetTransform().Position();
  if (const engine::RectTransform* rect = counter->GetComponent<engine::RectTransform>()) {
    const engine::Vector2 pixels = rect->ScreenPosition();
    point = {pixels.x, pixels.y, 0};
  }
  // ScreenToWorldPoint reads z as the distance from the camera, so a z of 0 would put the point at
  // the camera itself.
  _coinPoint = point + engine::Vector3(0, 0, 5);
  _targetPosition = camera->ScreenToWorldPoint(_coinPoint);
  hasScreenTarget = true;
}

void CoinMove::OnFrame() {
  engine::Transform* target = _targetTransform.Get();
  if (!target) return;
  engine::Transform& coin = GetTransform();
  // Squared once to match SquaredDistance and spare a root: a _distance of 5 compares against 25.
  const float radius = _distance * _distance;
  if (SquaredDistance(coin.Position(), target->Position()) < radius)
    coin.SetPosition(Lerp(coin.Position(), target->Position(), engine::Time::deltaTime * _moveSpeed));
  if (!hasScreenTarget) return;
  coin.SetPosition(Lerp(coin.Position(), _targetPosition, engine::Time::deltaTime * 5));
  if (SquaredDistance(coin.Position(), _targetPosition) < radius) Owner().SetActive(false);
}

void CoinMove::OnTriggerContact(engine::Collider& other) {
  if (!_targetTag.empty() && other.Owner().CompareTag(_targetTag)) engine::Destroy(Owner());
}
