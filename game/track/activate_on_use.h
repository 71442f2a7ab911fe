// ActivateOnUse: shows an object once a track object has been used, e.g. the coin that flies from a
// picked gem to the counter. It checks once per frame, so the object appears on the frame of the
// contact or the next one.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "game/track/interact_obj.h"

class ActivateOnUse : public engine::Component {
 public:
  /// The track object watched.
  engine::Ref<InteractObj> interaction;
  /// Activated once, when `interaction` is used.
  engine::Ref<engine::SceneObject> objectToShow;

  template <class F>
  void DeclareFields(F& f) {
    f("interaction", interaction);
    f("objectToShow", objectToShow);
  }

 protected:
  void OnFrame() override {
    if (shown) return;
    const InteractObj* watched = interaction.Get();
    if (!watched || !watched->IsUsed()) return;
    shown = true;
    if (engine::SceneObject* object = objectToShow.Get()) object->SetActive(true);
  }

 private:
  bool shown = false;
};
