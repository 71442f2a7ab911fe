// HiderObjects: switches a list of scene objects off at the first frame, so that designer-only
// helpers (markers, guides) can stay visible in the scene file and vanish in play.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

class HiderObjects : public engine::Component {
 public:
  /// Whether the first frame hides the list; false leaves every object as it is.
  bool isHide = true;
  /// Hidden in list order; unset entries are skipped.
  std::vector<engine::Ref<engine::SceneObject>> toHideObjects;

  /// Deactivates every listed object when isHide is set.
  void ToHide();

  template <class F>
  void DeclareFields(F& f) {
    f("isHide", isHide);
    f("toHideObjects", toHideObjects);
  }

 protected:
  void OnFirstFrame() override { ToHide(); }
};
