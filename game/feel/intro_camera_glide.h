// IntroCameraGlide: a level's opening shot. The level starts filmed by a camera of its own, which
// glides onto the hero camera through a staged scene (MiniSceneHelper) and then hands over to it. The
// run does not wait for it: the first touch starts the run whenever it comes.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/vcam/virtual_camera.h"
#include "game/feel/mini_scene_helper.h"

class IntroCameraGlide : public engine::Component {
 public:
  /// The staged scene that moves the camera; its movedCamera is introCamera's object.
  engine::Ref<MiniSceneHelper> miniScene;
  /// Live from the level's first frame (its priority above the hero camera's); switched off at the end.
  engine::Ref<engine::VirtualCamera> introCamera;
  /// The anchor the shot starts on, taken at once at the level's first frame.
  int startAnchor = 0;
  /// The anchor of the glide's end: the hero camera's own object, so the hand-over does not jump.
  int endAnchor = 1;
  /// Scaled seconds of the glide.
  float glideTime = 1;

  /// True from the level's first frame until the hero camera has taken over.
  bool IsGliding() const { return gliding; }

  template <class F>
  void DeclareFields(F& f) {
    f("miniScene", miniScene);
    f("introCamera", introCamera);
    f("startAnchor", startAnchor);
    f("endAnchor", endAnchor);
    f("glideTime", glideTime);
  }

 protected:
  void OnFirstFrame() override;

 private:
  engine::Routine StartGlide();
  void HandOver();

  bool gliding = false;
};
