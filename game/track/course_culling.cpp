/*
 * Switches off course objects in two stages. Sorted by their z at the first frame, they wait
 * behind a cursor that OnFrame only moves forward; once the limit behind the runner passes an
 * object's starting place, it joins a second list, which is checked part by part each frame until
 * the object is switched off or dropped.
 */
#include "game/track/course_culling.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "game/core/game_manager.h"
#include "game/player/player_controller.h"

void CourseCulling::OnFirstFrame() {
  ahead_.clear();
  passing_.clear();
  next_ = 0;
  for (engine::Transform* child : GetTransform().Children())
    ahead_.push_back({engine::Ref<engine::SceneObject>(&child->Owner()), child->Position().z});
  std::stable_sort(ahead_.begin(), ahead_.end(), [](const Placed& a, const Placed& b) { return a.z < b.z; });
}

void CourseCulling::OnFrame() {
  const engine::Transform* at = Runner();
  if (!at) return;
  const float limit = at->Position().z - distanceBehind;
  // With the runner at z 100 and a distance of 20 the limit is 80: a start at 79 is passed, one at
  // 80 stops the loop. Stopping there is right only because the list is sorted.
  for (; next_ < ahead_.size() && ahead_[next_].z < limit; ++next_) {
    const engine::SceneObject* object = ahead_[next_].object.Get();
    if (object && !object->GetComponentInChildren<engine::Canvas>(true)) passing_.push_back(ahead_[next_].object);
  }
  std::erase_if(passing_, [&](const engine::Ref<engine::SceneObject>& ref) {
    engine::SceneObject* object = ref.Get();
    // Gone, or switched off by the game itself: nothing left to do for it.
    if (!object || !object->ActiveInHierarchy()) return true;
    if (!AllBehind(*object, limit)) return false;
    object->SetActive(false);
    ++culled_;
    return true;
  });
}

const engine::Transform* CourseCulling::Runner() const {
  if (const engine::Transform* set = runner.Get()) return set;
  const GameManager* run = GameManager::Instance();
  const PlayerController* player = run ? run->GetPlayerController() : nullptr;
  if (!player) return nullptr;
  const engine::Transform* body = player->targetOfMoving.Get();
  return body ? body : &player->GetTransform();
}

bool CourseCulling::AllBehind(const engine::SceneObject& object, float limit) {
  std::vector<const engine::Transform*>& parts = parts_;
  // The walk uses a member vector as its stack, so its capacity is kept from call to call.
  parts.assign(1, &object.GetTransform());
  while (!parts.empty()) {
    const engine::Transform* part = parts.back();
    parts.pop_back();
    // A part switched off already (a brick fallen into the void) is seen nowhere.
    if (!part->Owner().ActiveInHierarchy()) continue;
    if (part->Position().z >= limit) return false;
    for (const engine::Transform* child : part->Children()) parts.push_back(child);
  }
  return true;
}
