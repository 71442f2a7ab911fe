// Curve evaluation: cubic Hermite segments between keys, with step segments for infinite tangents.
#include "engine/core/curve.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {
bool EarlierKey(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }
}  // namespace

Curve::Curve(std::vector<Keyframe> keys) : keys_(std::move(keys)) { SortKeys(); }

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
  if (t0 == t1) return Curve({Keyframe{t0, v0, 0, 0}});
  const float slope = (v1 - v0) / (t1 - t0);
  return Curve({Keyframe{t0, v0, 0, slope}, Keyframe{t1, v1, slope, 0}});
}

Curve Curve::Constant(float t0, float t1, float value) { return Linear(t0, value, t1, value); }

Curve Curve::EaseInOut(float t0, float v0, float t1, float v1) {
  if (t0 == t1) return Curve({Keyframe{t0, v0, 0, 0}});
  return Curve({Keyframe{t0, v0, 0, 0}, Keyframe{t1, v1, 0, 0}});
}

float Curve::Evaluate(float t) const {
  if (keys_.empty()) return 0;
  // Written so that a NaN time lands on the first key instead of indexing outside the keys.
  if (!(t > keys_.front().time)) return keys_.front().value;
  if (t >= keys_.back().time) return keys_.back().value;

  // First key strictly after t: the segment [right - 1, right] holds t and has a positive length.
  auto right =
      std::upper_bound(keys_.begin(), keys_.end(), t, [](float time, const Keyframe& key) { return time < key.time; });
  const Keyframe& k0 = *(right - 1);
  const Keyframe& k1 = *right;
  if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;

  const float dt = k1.time - k0.time;
  const float s = (t - k0.time) / dt;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1;
  const float h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2;
  const float h11 = s3 - s2;
  // Tangents are slopes per time unit; the Hermite basis works on the unit segment.
  return h00 * k0.value + h10 * k0.outTangent * dt + h01 * k1.value + h11 * k1.inTangent * dt;
}

int Curve::AddKey(const Keyframe& key) {
  auto at = std::lower_bound(keys_.begin(), keys_.end(), key, EarlierKey);
  if (at != keys_.end() && at->time == key.time) return -1;
  at = keys_.insert(at, key);
  return static_cast<int>(at - keys_.begin());
}

int Curve::AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0, 0}); }

void Curve::SortKeys() {
  if (!std::is_sorted(keys_.begin(), keys_.end(), EarlierKey)) std::stable_sort(keys_.begin(), keys_.end(), EarlierKey);
}

}  // namespace engine
