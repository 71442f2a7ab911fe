// RenderSystem: draws the scene of a runtime at frame step 8 (a FrameSystem): every enabled camera in
// depth order with its sky, opaque meshes batched by mesh and material into instanced draws (culled
// to the view), transparent meshes from far to near, particles and world texts; then, at the end of
// the frame, the screen canvas (UI and immediate-mode labels) over everything.
//
// Attach it to the runtime whose frames it draws (Platform::RunFrame does this around each frame);
// while attached, runtime.FindSystem<RenderSystem>() finds it, and UI code draws into Canvas().
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/render/render_device.h"
#include "engine/render/screen_canvas.h"

namespace engine {

class Camera;

/// What the last frame cost.
struct RenderStats {
  /// Every draw the device was asked for (sky, meshes, triangle batches).
  int drawCalls = 0;
  /// Instanced mesh draws, the instances they drew and their triangles.
  int meshDraws = 0;
  int instances = 0;
  int triangles = 0;
  /// Renderers left out because they were outside a camera's view (counted per camera).
  int culled = 0;
  int particles = 0;
  int cameras = 0;
};

class RenderSystem final : public FrameSystem {
 public:
  /// Draws through `device`, which must outlive this system.
  explicit RenderSystem(RenderDevice& device);
  ~RenderSystem() override;
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  /// Registers with a runtime (detaching from any other first).
  void Attach(Runtime& runtime);
  /// Unregisters; the runtime must still be alive.
  void Detach();
  Runtime* AttachedRuntime() const { return runtime_; }

  /// Screen drawing for the current frame, drawn over the scene at its end and then emptied.
  ScreenCanvas& Canvas() { return canvas_; }
  const RenderStats& Stats() const { return stats_; }
  RenderDevice& Device() { return device_; }

  void Render() override;
  void EndOfFrame() override;

 private:
  struct DrawItem {
    uint64_t materialSerial;
    uint64_t meshSerial;
    const Mesh* mesh;
    const Material* material;
    uint32_t matrix;
    float distance;
  };
  void RenderCamera(const Camera& camera);
  void DrawOpaque(std::vector<DrawItem>& items);
  void DrawTransparent(std::vector<DrawItem>& items);
  void DrawParticles(const Camera& camera);
  void DrawWorldTexts(const Camera& camera);
  void DrawBatch(const Mesh& mesh, const Material& material, const DrawItem* first, size_t count);

  RenderDevice& device_;
  Runtime* runtime_ = nullptr;
  ScreenCanvas canvas_;
  RenderStats stats_;
  bool frameOpen_ = false;
  // Per-frame scratch, kept to avoid allocating every frame.
  std::vector<Matrix4> matrices_;
  std::vector<Matrix4> instances_;
  std::vector<DrawItem> opaque_;
  std::vector<DrawItem> transparent_;
  std::vector<DrawItem> afterOpaque_;
  std::vector<QuadVertex> quads_;
  std::vector<PlacedGlyph> glyphs_;
  std::shared_ptr<Texture> particleAtlas_;
};

}  // namespace engine
