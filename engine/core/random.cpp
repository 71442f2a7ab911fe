// Random: xorshift128 (Marsaglia) with a multiplicative seed spread, in 32-bit unsigned arithmetic only,
// so results depend on nothing but the seed.
#include "engine/core/random.h"

#include <algorithm>

namespace engine {

namespace {

// 23 bits: every value is exact in a float and 1 is reachable.
constexpr uint32_t kValueBits = 0x7FFFFFu;

RandomStream state(0);
uint32_t seedUsed = 0;

}  // namespace

void RandomStream::Seed(uint32_t seed) {
  // Spread one word over four (the Mersenne Twister's initialiser); y is never 0 after it, so the
  // state is never all zeros, the one state xorshift cannot leave.
  x_ = seed;
  y_ = x_ * 1812433253u + 1u;
  z_ = y_ * 1812433253u + 1u;
  w_ = z_ * 1812433253u + 1u;
}

uint32_t RandomStream::Next() {
  uint32_t t = x_ ^ (x_ << 11);
  x_ = y_;
  y_ = z_;
  z_ = w_;
  w_ = w_ ^ (w_ >> 19) ^ t ^ (t >> 8);
  return w_;
}

int RandomStream::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // In 64 bits: the span of two ints can exceed INT_MAX. Multiply-shift maps [0, 2^32) onto the span.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  const uint64_t offset = (static_cast<uint64_t>(Next()) * span) >> 32;
  return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(offset));
}

float RandomStream::Value() { return static_cast<float>(Next() & kValueBits) / static_cast<float>(kValueBits); }

float RandomStream::Range(float min, float max) {
  const float v = Value();
  // This form gives exactly min at 0 and exactly max at 1; the clamp catches rounding in between.
  const float result = min * (1 - v) + max * v;
  return std::clamp(result, std::min(min, max), std::max(min, max));
}

void Random::InitState(uint32_t seed) {
  state.Seed(seed);
  seedUsed = seed;
}

uint32_t Random::Seed() { return seedUsed; }

uint32_t Random::Next() { return state.Next(); }

int Random::Range(int minInclusive, int maxExclusive) { return state.Range(minInclusive, maxExclusive); }

float Random::Value() { return state.Value(); }

float Random::Range(float min, float max) { return state.Range(min, max); }

Vector3 Random::InsideUnitSphere() {
  for (;;) {
    Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1) return p;
  }
}

Vector3 Random::OnUnitSphere() {
  for (;;) {
    Vector3 p = InsideUnitSphere();
    const float lengthSquared = glm::dot(p, p);
    // Points very near the centre have no reliable direction.
    if (lengthSquared > 1e-6f) return p / std::sqrt(lengthSquared);
  }
}

Vector2 Random::InsideUnitCircle() {
  for (;;) {
    Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1) return p;
  }
}

}  // namespace engine
