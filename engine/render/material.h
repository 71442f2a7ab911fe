// Material: how a surface is shaded (lit, unlit, or as the sky), its colour, texture, blending, and
// named float and colour properties that the shaders read (the lit shader mixes "_MutationColor"
// into the surface by "_Mutation", from 0 to 1). One material is shared by every renderer that
// uses it: changing it changes them all, and renderers that share a mesh and a material are drawn
// together in one instanced call.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine {

enum class Shading : uint8_t {
  /// Diffuse light from the scene's directional light plus ambient, with fog.
  Lit,
  /// The colour as it is, with fog.
  Unlit,
  /// A vertical gradient behind everything: "_TopColor", "_HorizonColor", "_BottomColor",
  /// "_Exponent" (sharpness of the horizon), "_SunSize" (0 hides the sun) and "_SunColor".
  Sky,
};

enum class BlendMode : uint8_t {
  Opaque,
  /// Mixed by alpha, drawn after opaque surfaces from far to near.
  Transparent,
  /// Added to what is behind (glows, sparks).
  Additive,
};

/// A float property: at 1, each instance's alpha is multiplied by the length of its up axis (at most
/// 1), so that flat meshes (the up scale changes nothing of their shape) fade one by one in a batch.
inline constexpr std::string_view kAlphaByUpScale = "_AlphaByUpScale";

class Material {
 public:
  /// A new material listed under its name for Find().
  static std::shared_ptr<Material> Create(std::string name, Shading shading = Shading::Lit,
                                          const Color& color = Color::White());
  /// The live material with this key (its name, or "#serial"), or nullptr.
  static std::shared_ptr<Material> Find(std::string_view key);
  /// The handle of a property name, the same for the whole run (look it up once, use it often).
  static int PropertyToId(std::string_view name);
  /// The name behind a property handle.
  static const std::string& PropertyName(int id);

  const std::string& Name() const { return name_; }
  uint64_t Serial() const { return serial_; }
  /// A copy with its own identity (and its own batch).
  std::shared_ptr<Material> Clone(std::string name) const;

  Shading shading = Shading::Lit;
  BlendMode blend = BlendMode::Opaque;
  /// Multiplies the texture and the vertex colours; its alpha matters for Transparent and Additive.
  Color color = Color::White();
  /// Null samples white.
  std::shared_ptr<Texture> mainTexture;
  /// Draws both sides of each triangle (flat panels seen from behind).
  bool doubleSided = false;
  /// Transparent and Additive only: drawn right after the opaque surfaces and batched by mesh like
  /// them, not sorted by distance; for overlaps whose order does not matter (same-coloured shadows).
  bool batchAfterOpaque = false;

  void SetFloat(std::string_view name, float value) { SetFloat(PropertyToId(name), value); }
  void SetFloat(int id, float value);
  /// The value, or `fallback` when the property was never set.
  float GetFloat(std::string_view name, float fallback = 0) const { return GetFloat(PropertyToId(name), fallback); }
  float GetFloat(int id, float fallback = 0) const;
  bool HasFloat(std::string_view name) const { return HasFloat(PropertyToId(name)); }
  bool HasFloat(int id) const;
  void SetColor(std::string_view name, const Color& value) { SetColor(PropertyToId(name), value); }
  void SetColor(int id, const Color& value);
  Color GetColor(std::string_view name, const Color& fallback = Color::White()) const {
    return GetColor(PropertyToId(name), fallback);
  }
  Color GetColor(int id, const Color& fallback = Color::White()) const;
  bool HasColor(int id) const;

  /// (handle, value) of every float property set, in the order they were first set.
  const std::vector<std::pair<int, float>>& Floats() const { return floats_; }
  const std::vector<std::pair<int, Color>>& Colors() const { return colors_; }

 private:
  Material(std::string name, Shading shading, const Color& color);
  std::string name_;
  uint64_t serial_;
  std::vector<std::pair<int, float>> floats_;
  std::vector<std::pair<int, Color>> colors_;
};

}  // namespace engine
