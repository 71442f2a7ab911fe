// AnimationClip: a named animation of a model's bones, made in code: per bone, keys of a rotation and
// a position offset, both relative to the bone's rest pose, joined smoothly. Bones are named, so one
// clip plays on every model with the same bone names (every figure built on one rig).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

/// One key of a bone track: a value (Euler degrees, or a position offset) at a clip time in seconds.
struct ClipKey {
  float time = 0;
  Vector3 value{0, 0, 0};
};

/// The keys of one bone, each list in time order; an empty list leaves that part at rest.
struct BoneTrack {
  std::string bone;
  std::vector<ClipKey> rotation;
  std::vector<ClipKey> offset;
};

/// A bone's pose relative to its rest pose.
struct BonePose {
  Quaternion rotation{1, 0, 0, 0};
  Vector3 offset{0, 0, 0};
};

class AnimationClip {
 public:
  /// A new clip listed under its name for Find(). A length that is not positive is a programmer's
  /// mistake.
  static std::shared_ptr<AnimationClip> Create(std::string name, float length, bool loop);
  /// The live clip with this name, or nullptr.
  static std::shared_ptr<AnimationClip> Find(std::string_view name);

  const std::string& Name() const { return name_; }
  /// Seconds of one pass.
  float Length() const { return length_; }
  /// A looping clip wraps from its end back to its start; another holds its last pose.
  bool IsLooping() const { return loop_; }

  /// Adds a key of the bone's rotation from rest, as Euler degrees (z, then x, then y), kept in
  /// time order. Looping clips join their last key back to their first.
  void AddRotationKey(std::string_view bone, float time, const Vector3& eulerDegrees);
  /// Adds a key of the bone's position offset from rest, in its parent's space.
  void AddOffsetKey(std::string_view bone, float time, const Vector3& offset);

  /// Changes with every key added to the clip, to a number no clip has shown before: while it
  /// holds, the clip has the same tracks, each sampling to the same pose at the same clip time.
  uint64_t Revision() const { return revision_; }

  const std::vector<BoneTrack>& Tracks() const { return tracks_; }
  /// The bone's track, or nullptr when the clip leaves it alone.
  const BoneTrack* FindTrack(std::string_view bone) const;
  /// FindTrack(), looking first at the track at `hint` (any value), and leaving there where it found
  /// the bone's track: a caller asking for the same bones every frame finds each at once.
  const BoneTrack* FindTrack(std::string_view bone, size_t& hint) const;

  /// The clip time after playing `seconds`: wrapped into [0, length) when looping, else held within
  /// [0, length].
  float LocalTime(float seconds) const;
  /// The pose of a track at a clip time (see LocalTime). The last few poses of each of the clip's
  /// own tracks are kept, and handed out again while they cannot differ (the same clip time, or a
  /// track of one key): figures that play the clip in step sample it once between them.
  BonePose Sample(const BoneTrack& track, float clipTime) const;
  /// A track of at most one key per part poses the bone the same at every clip time.
  static bool IsConstant(const BoneTrack& track) { return track.rotation.size() <= 1 && track.offset.size() <= 1; }

 private:
  AnimationClip(std::string name, float length, bool loop);
  BoneTrack& Track(std::string_view bone);
  /// The slopes of a track's curves at each key, by key index + 1, from the key before the first to
  /// the one after the last (empty for fewer than two keys): worked out as keys come, not per sample.
  struct TrackSlopes {
    std::vector<Vector3> rotation, offset;
  };
  /// A key by an unbounded index: a looping clip repeats its keys every length, a held one repeats
  /// its end keys, so that every segment has neighbours to take its slopes from.
  Vector3 KeyAt(const std::vector<ClipKey>& keys, int j, float& time) const;
  Vector3 Slope(const std::vector<ClipKey>& keys, int j) const;
  std::vector<Vector3> Slopes(const std::vector<ClipKey>& keys) const;
  /// Without slopes (a track held elsewhere), they are worked out for the segment sampled.
  Vector3 SampleKeys(const std::vector<ClipKey>& keys, const std::vector<Vector3>* slopes, float clipTime) const;
  BonePose SampleNow(const BoneTrack& track, const TrackSlopes* slopes, float clipTime) const;
  void KeyAdded(const BoneTrack& track);

  std::string name_;
  float length_;
  bool loop_;
  std::vector<BoneTrack> tracks_;
  uint64_t revision_ = 0;
  /// The last few poses sampled of each track, by track index: the figures of a level fall into a
  /// few groups, each playing a clip in step, that take turns at the clip within a frame. A new
  /// clip time takes the place of the oldest one kept.
  static constexpr size_t kKeptTimes = 4;
  struct KeptPoses {
    // The times side by side, so a look for one reads a single cache line.
    std::array<uint32_t, kKeptTimes> timeBits{};  // the first `count` are kept
    uint8_t count = 0;
    uint8_t oldest = 0;     // once all are kept
    bool constant = false;  // IsConstant(track), without reading the track
    std::array<BonePose, kKeptTimes> poses;
  };
  mutable std::vector<KeptPoses> kept_;
  std::vector<TrackSlopes> slopes_;  // by track index
};

}  // namespace engine
