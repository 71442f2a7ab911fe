// Curve: a float-to-float curve that designers set in scenes (speed by legs, upgrade response, tween
// easing), made of keys joined by cubic Hermite segments.
#pragma once

#include <vector>

namespace engine {

/// One key of a curve: the value at a time and the slopes (value per time unit) arriving and leaving.
struct Keyframe {
  float time = 0;
  float value = 0;
  /// Slope arriving at the key from the left; infinite makes the segment before it a step.
  float inTangent = 0;
  /// Slope leaving the key to the right; infinite makes the segment after it a step.
  float outTangent = 0;

  template <class F>
  void DeclareFields(F& f) {
    f("time", time);
    f("value", value);
    f("inTangent", inTangent);
    f("outTangent", outTangent);
  }
  friend bool operator==(const Keyframe&, const Keyframe&) = default;
};

class Curve {
 public:
  /// A curve without keys; it evaluates to 0 everywhere.
  Curve() = default;
  /// A curve through the given keys, in any order (they are sorted by time, equal times keep their order).
  explicit Curve(std::vector<Keyframe> keys);

  /// Straight line from (t0, v0) to (t1, v1); flat outside. t0 == t1 gives a single key holding v0.
  static Curve Linear(float t0, float v0, float t1, float v1);
  /// The same value from t0 to t1 (and everywhere else).
  static Curve Constant(float t0, float t1, float value);
  /// S-shaped from (t0, v0) to (t1, v1) with flat ends. t0 == t1 gives a single key holding v0.
  static Curve EaseInOut(float t0, float v0, float t1, float v1);

  /// Value at time t: Hermite between the keys around t, the first/last key's value outside them,
  /// the key's value for a single key and 0 without keys.
  float Evaluate(float t) const;

  /// Inserts a key in time order; returns its index, or -1 (nothing added) when a key has that time.
  int AddKey(const Keyframe& key);
  /// Inserts a key with flat tangents; same result as AddKey(Keyframe).
  int AddKey(float time, float value);
  /// The keys, sorted by time.
  const std::vector<Keyframe>& Keys() const { return keys_; }
  /// Number of keys.
  int Length() const { return static_cast<int>(keys_.size()); }

  template <class F>
  void DeclareFields(F& f) {
    f("keys", keys_);
    // Keys read from a file may come in any order; Evaluate relies on time order. Sorted keys are
    // left untouched, so visitors that only read see no write.
    SortKeys();
  }
  friend bool operator==(const Curve&, const Curve&) = default;

 private:
  void SortKeys();
  std::vector<Keyframe> keys_;
};

}  // namespace engine
