// CourseCulling: on a level's "Course", switches off the objects the runner has left behind. Every
// camera of a run looks ahead of the runner, so an object whose parts all lie distanceBehind or more
// behind it is never seen again; switched off, its bodies, triggers, animations, shadows and routines
// stop costing each frame (spinning bars behind the runner would otherwise spin to the level's end).
// An object with a part still ahead (bricks a burst threw forward) stays on until that is passed too,
// and an object with a screen of its own (a hint line) is never switched off: what it shows is not on
// the track.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

class CourseCulling : public engine::Component {
 public:
  /// How far behind the runner (world units along the track) an object's last part must be.
  float distanceBehind = 20;
  /// What the distance is measured from; unset, the run's runner.
  engine::Ref<engine::Transform> runner;

  /// Objects of the course switched off so far in this run.
  int CulledCount() const { return culled_; }

  template <class F>
  void DeclareFields(F& f) {
    f("distanceBehind", distanceBehind).Positive();
    f("runner", runner);
  }

 protected:
  /// Takes the course's objects in the order the runner meets them.
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  /// The runner's place now, or none.
  const engine::Transform* Runner() const;
  /// Whether every part of `object` lies behind `limit` (z below it).
  bool AllBehind(const engine::SceneObject& object, float limit);

  struct Placed {
    engine::Ref<engine::SceneObject> object;
    float z = 0;
  };
  std::vector<Placed> ahead_;  // by z; [next_, end) not yet passed by their placement
  size_t next_ = 0;
  std::vector<engine::Ref<engine::SceneObject>> passing_;  // placement passed, some part maybe not
  int culled_ = 0;
  std::vector<const engine::Transform*> parts_;  // scratch of AllBehind
};
