// MiniSceneHelper: a little staged scene. It parks a camera on one of its anchor points, at once or
// with a glide, and reports the end through a callback. The staged scene's own object starts hidden.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"

class MiniSceneHelper : public engine::Component {
 public:
  /// The anchor points whose placement the camera takes over.
  std::vector<engine::Ref<engine::Transform>> CameraPositions;
  /// The camera that is moved; none: the main camera. A camera brain places the main camera every
  /// frame, so a level with virtual cameras points this at a virtual camera of its own.
  engine::Ref<engine::Transform> movedCamera;

  /// Shows the staged scene (this component's object).
  void StartScene();
  /// Hides the staged scene; a glide still running ends with it, without its callback.
  void StopScene();
  /// Makes CameraPositions[position] the camera's parent (the camera keeps its world placement) and
  /// brings it onto the anchor: over `time` scaled seconds, or at once when `time` is 0 or less, in
  /// which case `callback` (may be empty) runs before this returns. A glide needs the scene shown.
  /// A position outside the anchors is a programmer's mistake. A camera parented to an anchor of
  /// another scene moves into that scene, and goes when it is unloaded.
  void SetCamera(int position, float time, std::function<void()> callback = {});

  template <class F>
  void DeclareFields(F& f) {
    f("CameraPositions", CameraPositions);
    f("movedCamera", movedCamera);
  }

 protected:
  void OnFirstFrame() override;

 private:
  engine::Transform* Camera() const;
  engine::Routine GlideProcedure(engine::Ref<engine::Transform> camera, float time, std::function<void()> callback);
};
