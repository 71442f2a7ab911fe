// CoinMove: a coin that flies to the coin counter on the screen and vanishes there. On the way it is
// drawn to its target object (the runner) while that is near, and the target's touch ends it.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"

class CoinMove : public engine::Component {
 public:
  /// Tag of the coin counter's screen element.
  static constexpr std::string_view coinUITag = "CoinUI";

  /// Radius in world units: the coin is drawn to its target object inside it, and vanishes when this
  /// close to the point under the counter.
  float _distance = 5;
  /// Rate of the pull towards the target object, per second.
  float _moveSpeed = 5;
  /// Tag of the object that draws the coin and whose touch destroys it.
  std::string _targetTag;

  /// Finds the counter again and recomputes the world point under it, 5 units in front of the main
  /// camera. The point does not follow the camera afterwards.
  void SetUICoordTo3D();

  engine::Transform* TargetTransform() const { return _targetTransform.Get(); }
  /// The world point the coin flies to.
  engine::Vector3 TargetPosition() const { return _targetPosition; }
  /// False while there is no counter or no main camera to fly to.
  bool HasScreenTarget() const { return hasScreenTarget; }

  template <class F>
  void DeclareFields(F& f) {
    f("_distance", _distance);
    f("_moveSpeed", _moveSpeed);
    f("_targetTag", _targetTag);
  }

 protected:
  void OnCreate() override;
  void OnFrame() override;
  void OnTriggerContact(engine::Collider& other) override;

 private:
  engine::Ref<engine::Transform> _targetTransform;
  engine::Ref<engine::Transform> _coinUITransform;
  engine::Vector3 _coinPoint{0, 0, 0};
  engine::Vector3 _targetPosition{0, 0, 0};
  bool hasScreenTarget = false;
};
