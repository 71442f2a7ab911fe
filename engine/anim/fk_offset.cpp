/*
 * Holds a turn on named bones without letting it build up. Each late frame Bind() matches the name
 * list to transforms below this object, then the offset is multiplied onto each bone's base
 * rotation. The rotations kept per bone let the next frame, and OnDisable(), tell an untouched
 * bone from one posed since.
 */
#include "engine/anim/fk_offset.h"

#include <algorithm>

#include "engine/core/scene_object.h"

namespace engine {
namespace {
Transform* FindBelow(const Transform& root, const std::string& name) {
  for (Transform* child : root.Children()) {
    if (child->Owner().Name() == name) return child;
    if (Transform* found = FindBelow(*child, name)) return found;
  }
  return nullptr;
}
}  // namespace

void FkOffset::Bind() {
  // The list may change (scene settings, code); bones not found yet are looked for again.
  std::erase_if(turned_,
                [this](const Turned& t) { return std::find(bones.begin(), bones.end(), t.name) == bones.end(); });
  for (const std::string& name : bones) {
    // A name listed twice finds its first entry here, so its bone is turned once.
    auto known = std::find_if(turned_.begin(), turned_.end(), [&](const Turned& t) { return t.name == name; });
    if (known != turned_.end() && known->bone) continue;
    Transform* bone = FindBelow(GetTransform(), name);
    if (!bone) continue;
    if (known != turned_.end()) {
      known->bone = Ref<Transform>(bone);
      // The stored rotations belong to the lost bone, so the new one's own pose becomes the base.
      known->applied = false;
    } else {
      turned_.push_back({name, Ref<Transform>(bone)});
    }
  }
}

void FkOffset::OnLateFrame() {
  Bind();
  const Quaternion turn = EulerDegrees(offset);
  for (Turned& t : turned_) {
    Transform* bone = t.bone.Get();
    if (!bone) continue;
    const Quaternion now = bone->LocalRotation();
    // With a 10 degree offset on a bone at 30, 40 is written; if it still reads 40, the base stays
    // 30 and 40 is written again, not 50.
    if (!t.applied || now != t.written) t.base = now;
    t.written = t.base * turn;
    t.applied = true;
    bone->SetLocalRotation(t.written);
  }
}

void FkOffset::OnDisable() {
  for (Turned& t : turned_) {
    Transform* bone = t.bone.Get();
    // A bone posed by something else since the last write keeps that pose.
    if (bone && t.applied && bone->LocalRotation() == t.written) bone->SetLocalRotation(t.base);
    t.applied = false;
  }
}

}  // namespace engine
