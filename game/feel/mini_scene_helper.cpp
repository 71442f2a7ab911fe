/*
 * Moves a camera onto an anchor by working in the anchor's local space. SetCamera reparents the
 * camera first, which leaves its distance from the anchor as a local offset; that offset is
 * cleared at once or blended away by GlideProcedure, frame by frame. The object hides itself at
 * its first frame, so StartScene has to come after that and before a glide.
 */
#include "game/feel/mini_scene_helper.h"

#include <algorithm>

#include "engine/core/assert.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"

void MiniSceneHelper::OnFirstFrame() { Owner().SetActive(false); }

void MiniSceneHelper::StartScene() { Owner().SetActive(true); }

void MiniSceneHelper::StopScene() { Owner().SetActive(false); }

engine::Transform* MiniSceneHelper::Camera() const {
  if (engine::Transform* camera = movedCamera.Get()) return camera;
  engine::Camera* main = engine::Camera::Main();
  return main ? &main->GetTransform() : nullptr;
}

void MiniSceneHelper::SetCamera(int position, float time, std::function<void()> callback) {
  ENGINE_ASSERT(position >= 0 && position < static_cast<int>(CameraPositions.size()),
                "MiniSceneHelper::SetCamera(): position outside CameraPositions");
  engine::Transform* anchor = CameraPositions[static_cast<size_t>(position)].Get();
  engine::Transform* camera = Camera();
  // Without an anchor or a camera nothing moves and the callback is dropped, so a caller can't
  // count on it.
  if (!anchor || !camera) return;
  camera->SetParent(anchor, true);
  if (time > 0) {
    StartRoutine(GlideProcedure(engine::Ref<engine::Transform>(camera), time, std::move(callback)));
    return;
  }
  camera->SetLocalPosition({0, 0, 0});
  camera->SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
  if (callback) callback();
}

engine::Routine MiniSceneHelper::GlideProcedure(engine::Ref<engine::Transform> camera, float time,
                                                std::function<void()> callback) {
  engine::Transform* moved = camera.Get();
  if (!moved) co_return;
  const engine::Vector3 startPosition = moved->LocalPosition();
  const engine::Quaternion startRotation = moved->LocalRotation();
  const engine::Vector3 endPosition{0, 0, 0};
  const engine::Quaternion endRotation{1, 0, 0, 0};
  float t = 0;
  do {
    // The camera may be destroyed during a wait, so the reference is resolved again each frame.
    moved = camera.Get();
    if (!moved) co_return;
    const float share = std::clamp(t, 0.0f, 1.0f);
    moved->SetLocalPosition(startPosition + (endPosition - startPosition) * share);
    moved->SetLocalRotation(glm::slerp(startRotation, endRotation, share));
    co_await engine::NextFrame();
    // With time 2 and frames of 0.5 s the shares are 0, 0.25, 0.5 and 0.75; t is then 1, and the
    // exact end pose is set after the loop.
    t += engine::Time::deltaTime / time;
  } while (t < 1);
  moved = camera.Get();
  if (!moved) co_return;
  moved->SetLocalPosition(endPosition);
  moved->SetLocalRotation(endRotation);
  if (callback) callback();
}
