// RenderDevice: the narrow drawing interface the render system speaks: clear, sky, instanced meshes
// and batches of textured triangles. The GLES 3 device draws with the GPU; the recording device
// (recording_device.h) keeps a list of calls so that tests can check culling and batching without one.
#pragma once

#include <cstdint>
#include <span>

#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/rect.h"
#include "engine/render/render_settings.h"
#include "engine/render/texture.h"

namespace engine {

/// What one camera pass needs to know besides the geometry.
struct PassParams {
  /// World to GL eye space (looking down -z) and eye to clip space.
  Matrix4 view{1};
  Matrix4 projection{1};
  Vector3 cameraPosition{0, 0, 0};
  bool hasLight = false;
  /// The direction the light travels, unit length.
  Vector3 lightDirection{0, -1, 0};
  /// Colour times intensity.
  Color lightColor = Color::White();
  Color ambient{0.45f, 0.45f, 0.5f, 1};
  bool fog = false;
  FogMode fogMode = FogMode::Linear;
  Color fogColor{0.5f, 0.5f, 0.5f, 1};
  float fogStart = 20;
  float fogEnd = 150;
  float fogDensity = 0.01f;
};

/// How the fragment shader reads a QuadVertex.
enum class QuadMode : uint8_t {
  /// Texture times colour.
  Textured = 0,
  /// Texture times colour inside a rectangle with rounded corners (antialiased edges).
  Rounded = 1,
  /// A glyph from a distance-field atlas, with an optional outline.
  Text = 2,
};

/// A vertex of the triangle batches: screen UI, text, particles and world text.
struct QuadVertex {
  /// Pixels (origin bottom-left, z 0) on screen; world units in the world.
  Vector3 position{0, 0, 0};
  Vector2 uv{0, 0};
  Color color = Color::White();
  /// Text: the outline colour.
  Color outline = Color::Clear();
  /// Rounded: this vertex's place relative to the rectangle's centre (xy) and the half size (zw).
  Vector4 shape{0, 0, 0, 0};
  /// x: the QuadMode; y: the corner radius (Rounded) or the outline width in atlas alpha (Text).
  Vector2 params{0, 0};
};

/// Where the vertices of a triangle batch live.
enum class QuadSpace : uint8_t { World, Screen };

class RenderDevice {
 public:
  virtual ~RenderDevice() = default;

  /// Starts a frame drawn into a target of this size in pixels.
  virtual void BeginFrame(int width, int height) = 0;
  /// The part of the target the next draws cover, in pixels from the bottom-left.
  virtual void SetViewport(const Rect& pixels) = 0;
  virtual void Clear(bool clearColor, const Color& color, bool clearDepth) = 0;
  /// Camera, light and fog for the draws that follow.
  virtual void SetPass(const PassParams& pass) = 0;
  /// Fills every pixel not yet drawn with the sky material (behind all geometry).
  virtual void DrawSky(const Material& sky) = 0;
  /// One instanced draw of a mesh with a material, one world matrix per instance.
  virtual void DrawMeshes(const Mesh& mesh, const Material& material, std::span<const Matrix4> instances) = 0;
  /// One draw of a triangle list (three vertices per triangle); world batches are depth-tested but
  /// do not write depth, screen batches cover everything drawn before them.
  virtual void DrawQuads(std::span<const QuadVertex> triangles, const Texture* texture, BlendMode blend,
                         QuadSpace space) = 0;
  /// Finishes the frame.
  virtual void EndFrame() = 0;
};

}  // namespace engine
