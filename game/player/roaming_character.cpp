/*
 * Keeps a lean offset that fades on its own and follows the steering.
 */
#include "game/player/roaming_character.h"

#include <algorithm>

void RoamingCharacter::SetFkOffsetCharacter(engine::Vector2 _inputedVector) {
  const float decay = std::clamp(lerpValueOfBones, 0.0f, 1.0f);
  targetOffset += (engine::Vector3(0) - targetOffset) * decay;
  if (glm::length(_inputedVector) > threshHoldMagnitude) {
    const float x = _inputedVector.x;
    const float pull = std::clamp(lerpOfTargetAndSet, 0.0f, 1.0f);
    // From a zero offset, x = 1 with the default shares moves 5% of the way to (1, 1, 140), giving
    // (0.05, 0.05, 7).
    targetOffset += (engine::Vector3(x, x, coeffOfFkSet * x) - targetOffset) * pull;
  }
  if (engine::FkOffset* offset = required.Get(characterFkOffset, *this, "characterFkOffset"))
    offset->offset = targetOffset;
}
