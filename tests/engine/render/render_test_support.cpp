/*
 * Builds the scenes and the offscreen platform that the render tests share. The scene builders
 * create an object in the caller's Runtime, place it and return a reference to the new component,
 * so the test can adjust its fields while the object stays with the runtime. The platform belongs
 * to the caller, and a failure to make it comes back as null with a reason, so that a test can
 * skip instead of fail.
 */
#include "tests/engine/render/render_test_support.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/render/meshes.h"

namespace render_test {

using namespace engine;

std::unique_ptr<Platform> MakeHeadless(int width, int height, std::string& why, int samples) {
  HeadlessOptions options;
  options.width = width;
  options.height = height;
  options.samples = samples;
  auto platform = Platform::CreateHeadless(options);
  if (!platform) {
    why = platform.Error();
    return nullptr;
  }
  // Called only once the platform exists, because a library not loaded yet would not be kept.
  KeepLoadedLibraries();
  return std::move(platform.Value());
}

Camera& AddCamera(Runtime& runtime, const Vector3& position, const Vector3& target) {
  SceneObject& object = runtime.CreateObject("Camera");
  object.SetTag("MainCamera");
  object.GetTransform().SetPosition(position);
  object.GetTransform().LookAt(target);
  Camera& camera = object.AddComponent<Camera>();
  camera.clearFlags = CameraClear::SolidColor;
  camera.backgroundColor = Color::Black();
  return camera;
}

MeshRenderer& AddRenderer(Runtime& runtime, const std::string& name, const Vector3& position,
                          std::shared_ptr<Material> material, std::shared_ptr<Mesh> mesh) {
  SceneObject& object = runtime.CreateObject(name);
  object.GetTransform().SetPosition(position);
  MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
  renderer.mesh = mesh ? std::move(mesh) : Mesh::Find("Cube");
  renderer.sharedMaterial = std::move(material);
  return renderer;
}

bool Near(const Color& a, const Color& b, float tolerance) {
  return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance && std::fabs(a.b - b.b) <= tolerance;
}

}  // namespace render_test
