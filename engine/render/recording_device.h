// RecordingDevice: a RenderDevice without a GPU that writes down every call of the last frame, so
// that tests can see what would be drawn: which meshes, how many instances, how many draw calls.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/render_device.h"

namespace engine {

struct DrawRecord {
  enum class Kind : uint8_t { Clear, Sky, Meshes, Quads };
  Kind kind = Kind::Clear;
  /// Meshes: the mesh and material by name and identity.
  std::string mesh;
  uint64_t meshSerial = 0;
  std::string material;
  uint64_t materialSerial = 0;
  std::vector<Matrix4> instances;
  /// Quads: the triangles, the texture (null: white), the blend and the space.
  std::vector<QuadVertex> vertices;
  const Texture* texture = nullptr;
  BlendMode blend = BlendMode::Opaque;
  QuadSpace space = QuadSpace::World;
  /// Clear: what was cleared to.
  Color clearColor;
  bool clearedColor = false;
  Rect viewport;
};

class RecordingDevice final : public RenderDevice {
 public:
  void BeginFrame(int width, int height) override;
  void SetViewport(const Rect& pixels) override { viewport_ = pixels; }
  void Clear(bool clearColor, const Color& color, bool clearDepth) override;
  void SetPass(const PassParams& pass) override { passes_.push_back(pass); }
  void DrawSky(const Material& sky) override;
  void DrawMeshes(const Mesh& mesh, const Material& material, std::span<const Matrix4> instances) override;
  void DrawQuads(std::span<const QuadVertex> triangles, const Texture* texture, BlendMode blend,
                 QuadSpace space) override;
  void EndFrame() override { ++framesEnded_; }

  /// Calls since the last BeginFrame, in order.
  const std::vector<DrawRecord>& Records() const { return records_; }
  const std::vector<PassParams>& Passes() const { return passes_; }
  /// Sky, mesh and quad draws since the last BeginFrame (clears excluded).
  int DrawCalls() const;
  /// Mesh instances drawn since the last BeginFrame.
  int Instances() const;
  /// Mesh draws whose mesh has this name.
  std::vector<const DrawRecord*> MeshDraws(const std::string& meshName) const;
  int Width() const { return width_; }
  int Height() const { return height_; }
  int FramesEnded() const { return framesEnded_; }

 private:
  std::vector<DrawRecord> records_;
  std::vector<PassParams> passes_;
  Rect viewport_;
  int width_ = 0, height_ = 0;
  int framesEnded_ = 0;
};

}  // namespace engine
