#include "engine/anim/animation_clip.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/anim/detail/named_assets.h"
#include "engine/core/assert.h"
#include "engine/core/float_bits.h"

namespace engine {

std::shared_ptr<AnimationClip> AnimationClip::Create(std::string name, float length, bool loop) {
  // LocalTime takes the remainder by this length, which would be NaN for zero.
  ENGINE_ASSERT(length > 0 && std::isfinite(length), "AnimationClip::Create(): the length must be a positive number");
  std::shared_ptr<AnimationClip> clip(new AnimationClip(std::move(name), length, loop));
  detail::NamedAssets<AnimationClip>::Add(clip);
  return clip;
}

std::shared_ptr<AnimationClip> AnimationClip::Find(std::string_view name) {
  return detail::NamedAssets<AnimationClip>::Find(name);
}

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : name_(std::move(name)), length_(length), loop_(loop) {}

// Appends an empty track when the bone has none, so asking for one changes the clip; FindTrack
// looks without adding and returns null.
BoneTrack& AnimationClip::Track(std::string_view bone) {
  for (BoneTrack& track : tracks_)
    if (track.bone == bone) return track;
  tracks_.push_back({std::string(bone), {}, {}});
  return tracks_.back();
}

namespace {
// Revisions are drawn from one count for every clip, so a clip made where a freed one lived never
// shows that one's revision.
uint64_t lastRevision = 0;

// A key with the time of an existing one goes after it and both stay. Sampling at exactly that
// time starts from the later key, so such a pair makes a jump.
void InsertKey(std::vector<ClipKey>& keys, float time, const Vector3& value) {
  auto at = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const ClipKey& key) { return t < key.time; });
  keys.insert(at, {time, value});
}
}  // namespace

void AnimationClip::AddRotationKey(std::string_view bone, float time, const Vector3& eulerDegrees) {
  BoneTrack& track = Track(bone);
  InsertKey(track.rotation, time, eulerDegrees);
  KeyAdded(track);
}

void AnimationClip::AddOffsetKey(std::string_view bone, float time, const Vector3& offset) {
  BoneTrack& track = Track(bone);
  InsertKey(track.offset, time, offset);
  KeyAdded(track);
}

void AnimationClip::KeyAdded(const BoneTrack& track) {
  revision_ = ++lastRevision;
  const size_t index = static_cast<size_t>(&track - tracks_.data());
  kept_.resize(tracks_.size());
  kept_[index] = {};
  kept_[index].constant = IsConstant(track);
  slopes_.resize(tracks_.size());
  slopes_[index] = {Slopes(track.rotation), Slopes(track.offset)};
}

const BoneTrack* AnimationClip::FindTrack(std::string_view bone) const {
  size_t fromTheStart = 0;
  return FindTrack(bone, fromTheStart);
}

const BoneTrack* AnimationClip::FindTrack(std::string_view bone, size_t& hint) const {
  // A bone has at most one track, so the one at the hint is the one a search would find.
  if (hint < tracks_.size() && tracks_[hint].bone == bone) return &tracks_[hint];
  for (size_t i = 0; i < tracks_.size(); ++i) {
    if (tracks_[i].bone == bone) {
      hint = i;
      return &tracks_[i];
    }
  }
  return nullptr;
}

float AnimationClip::LocalTime(float seconds) const {
  if (!loop_) return std::clamp(seconds, 0.0f, length_);
  // The remainder keeps the sign of its input: with a length of 2, -0.5 stays -0.5 and the next
  // line lifts it to 1.5.
  float t = std::fmod(seconds, length_);
  if (t < 0) t += length_;
  // fmod of a value just below a multiple of the length can round up to the length itself.
  return t >= length_ ? 0.0f : t;
}

BonePose AnimationClip::Sample(const BoneTrack& track, float clipTime) const {
  // Only the clip's own tracks are kept; a track held elsewhere (a copy) is sampled as it is.
  const std::less<const BoneTrack*> before;
  if (tracks_.empty() || before(&track, tracks_.data()) || !before(&track, tracks_.data() + tracks_.size()))
    return SampleNow(track, nullptr, clipTime);
  const size_t index = static_cast<size_t>(&track - tracks_.data());
  KeptPoses& kept = kept_[index];
  if (kept.constant && kept.count > 0) return kept.poses[0];
  const uint32_t bits = FloatBits(clipTime);
  for (size_t i = 0; i < kept.count; ++i)
    if (kept.timeBits[i] == bits) return kept.poses[i];
  size_t slot = kept.oldest;
  if (kept.count < kKeptTimes) {
    slot = kept.count++;
  } else {
    kept.oldest = static_cast<uint8_t>((kept.oldest + 1) % kKeptTimes);
  }
  kept.timeBits[slot] = bits;
  kept.poses[slot] = SampleNow(track, &slopes_[index], clipTime);
  return kept.poses[slot];
}

BonePose AnimationClip::SampleNow(const BoneTrack& track, const TrackSlopes* slopes, float clipTime) const {
  BonePose pose;
  if (!track.rotation.empty())
    pose.rotation = EulerDegrees(SampleKeys(track.rotation, slopes ? &slopes->rotation : nullptr, clipTime));
  if (!track.offset.empty()) pose.offset = SampleKeys(track.offset, slopes ? &slopes->offset : nullptr, clipTime);
  return pose;
}

Vector3 AnimationClip::KeyAt(const std::vector<ClipKey>& keys, int j, float& time) const {
  const int n = static_cast<int>(keys.size());
  if (loop_) {
    // A segment and its neighbours reach at most one pass either side (j in [-2, n + 1], n >= 2),
    // so the wraps are told by comparing rather than dividing.
    const int wraps = j < 0 ? -1 : j >= n ? 1 : 0;
    const ClipKey& key = keys[static_cast<size_t>(j - wraps * n)];
    time = key.time + static_cast<float>(wraps) * length_;
    return key.value;
  }
  const ClipKey& key = keys[static_cast<size_t>(std::clamp(j, 0, n - 1))];
  time = key.time;
  return key.value;
}

Vector3 AnimationClip::Slope(const std::vector<ClipKey>& keys, int j) const {
  const int n = static_cast<int>(keys.size());
  if (!loop_ && (j <= 0 || j >= n - 1)) return Vector3(0);  // held clips come to rest at their ends
  float before = 0, after = 0;
  const Vector3 a = KeyAt(keys, j - 1, before), b = KeyAt(keys, j + 1, after);
  return after > before ? (b - a) / (after - before) : Vector3(0);
}

std::vector<Vector3> AnimationClip::Slopes(const std::vector<ClipKey>& keys) const {
  std::vector<Vector3> slopes;
  if (keys.size() < 2) return slopes;
  for (int j = -1; j <= static_cast<int>(keys.size()); ++j) slopes.push_back(Slope(keys, j));
  return slopes;
}

Vector3 AnimationClip::SampleKeys(const std::vector<ClipKey>& keys, const std::vector<Vector3>* slopes,
                                  float clipTime) const {
  const int n = static_cast<int>(keys.size());
  if (n == 1) return keys[0].value;
  auto slope = [&](int j) { return slopes ? (*slopes)[static_cast<size_t>(j + 1)] : Slope(keys, j); };

  int i = 0;  // the segment from key i to key i + 1
  if (clipTime < keys.front().time) {
    if (!loop_) return keys.front().value;
    i = -1;
  } else if (clipTime >= keys.back().time) {
    if (!loop_) return keys.back().value;
    i = n - 1;
  } else {
    while (i + 1 < n && keys[static_cast<size_t>(i + 1)].time <= clipTime) ++i;
  }
  float t0 = 0, t1 = 0;
  const Vector3 p0 = KeyAt(keys, i, t0), p1 = KeyAt(keys, i + 1, t1);
  const float span = t1 - t0;
  if (span <= 0) return p1;
  const float s = (clipTime - t0) / span;
  const float s2 = s * s, s3 = s2 * s;
  return (2 * s3 - 3 * s2 + 1) * p0 + (s3 - 2 * s2 + s) * span * slope(i) + (-2 * s3 + 3 * s2) * p1 +
         (s3 - s2) * span * slope(i + 1);
}

}  // namespace engine
