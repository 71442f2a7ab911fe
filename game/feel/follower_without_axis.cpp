/*
 * Copies the target's position each late frame, filtered per axis.
 */
#include "game/feel/follower_without_axis.h"

engine::Vector3 FollowerWithoutAxis::ToFilterVectorPosition(const engine::Vector3& _targetVector,
                                                            const engine::Vector3& _filter) const {
  // Target (2, 5, 30) with filter (1, 0, 1) gives (2, 0, 30): a switched-off axis goes to
  // defaultPosition's value.
  return defaultPosition + _targetVector * _filter;
}

void FollowerWithoutAxis::ToFollowWithoutAxis() {
  const engine::Transform* target = targetOfFollow.Get();
  if (!target) return;
  GetTransform().SetPosition(ToFilterVectorPosition(target->Position(), toTurnOffAxis));
}
