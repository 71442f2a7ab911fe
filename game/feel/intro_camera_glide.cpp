#include "game/feel/intro_camera_glide.h"

#include "engine/render/camera.h"
#include "engine/vcam/camera_brain.h"

void IntroCameraGlide::OnFirstFrame() {
  if (!miniScene || !introCamera) return;
  gliding = true;
  // Placing at once needs no running scene: the shot opens on its first anchor from the first frame.
  miniScene->SetCamera(startAnchor, 0);
  StartRoutine(StartGlide());
}

engine::Routine IntroCameraGlide::StartGlide() {
  // The staged scene hides itself at its own first frame, which may come after this one.
  co_await engine::NextFrame();
  MiniSceneHelper* scene = miniScene.Get();
  if (!scene) co_return;
  scene->StartScene();
  scene->SetCamera(endAnchor, glideTime, [self = engine::Ref<IntroCameraGlide>(this)] {
    if (IntroCameraGlide* glide = self.Get()) glide->HandOver();
  });
}

void IntroCameraGlide::HandOver() {
  gliding = false;
  // The glide ended on the hero camera: a cut there shows no change, where a blend from the shot's
  // last picture would trail behind a hero that has started running.
  if (engine::Camera* main = engine::Camera::Main())
    if (engine::CameraBrain* brain = main->GetComponent<engine::CameraBrain>()) brain->CutToNextLive();
  if (engine::VirtualCamera* camera = introCamera.Get()) camera->SetEnabled(false);
  if (MiniSceneHelper* scene = miniScene.Get()) scene->StopScene();
}
