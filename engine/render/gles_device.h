// GlesDevice: the RenderDevice that draws with OpenGL ES 3 into an offscreen target (multisampled,
// then resolved), from which frames are read back as images or copied to a window. It needs a
// current GLES 3 context, which the platform layer makes (a window, SDL's offscreen driver or EGL).
#pragma once

#include <memory>
#include <string>

#include "engine/core/result.h"
#include "engine/render/image.h"
#include "engine/render/render_device.h"

namespace engine {

class GlesDevice final : public RenderDevice {
 public:
  /// A device on the context current on this thread; fails with the reason when the context is not
  /// OpenGL ES 3 or a shader does not build. `samples` is the multisampling of the target (0: none).
  static Result<std::unique_ptr<GlesDevice>> Create(int samples = 4);
  ~GlesDevice() override;
  GlesDevice(const GlesDevice&) = delete;
  GlesDevice& operator=(const GlesDevice&) = delete;

  void BeginFrame(int width, int height) override;
  void SetViewport(const Rect& pixels) override;
  void Clear(bool clearColor, const Color& color, bool clearDepth) override;
  void SetPass(const PassParams& pass) override;
  void DrawSky(const Material& sky) override;
  void DrawMeshes(const Mesh& mesh, const Material& material, std::span<const Matrix4> instances) override;
  void DrawQuads(std::span<const QuadVertex> triangles, const Texture* texture, BlendMode blend,
                 QuadSpace space) override;
  void EndFrame() override;

  /// The last finished frame, top row first, fully opaque; fails before the first frame.
  Result<Image> ReadPixels();
  /// Copies the last finished frame onto the context's default framebuffer of this size (a window).
  void PresentToDefaultFramebuffer(int width, int height);
  /// "OpenGL ES 3.2 Mesa 22.3.6 / llvmpipe (LLVM 15.0.6, 256 bits)".
  std::string Describe() const;
  /// Meshes and textures held on the GPU (cache checks).
  int CachedMeshes() const;
  int CachedTextures() const;

 private:
  struct Impl;
  explicit GlesDevice(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
