// BlobShadow: a soft dark disc on the ground under its object, so that a jump's height and a place on
// the track read at a glance without real shadow maps. The disc is a child object drawn with one
// shared mesh and one shared material, so every shadow of a scene goes in one instanced draw; each
// late frame it moves to the ground point straight below its caster, lies flat, and shrinks and fades
// as the caster rises above the ground.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

class MeshRenderer;

class BlobShadow : public Component {
 public:
  /// Radius of the disc in world units while the caster touches the ground.
  float radius = 0.5f;
  /// Depth of the disc along the caster's z over its width (long walls cast flat ellipses).
  float depthRatio = 1;
  /// World height of the ground the disc lies on.
  float groundHeight = 0;
  /// Height of the caster's point above the ground while it rests there (a gem hovers at 0.8).
  float baseHeight = 0;
  /// Takes baseHeight from where the caster stands on its first frame (hovering pickups, posts).
  bool restWhereStarted = false;
  /// Height of the caster's point above the ground at which the disc has shrunk and faded the most.
  float fadeHeight = 4;
  /// What is left of the radius and of the darkness at fadeHeight and above (0..1).
  float minScale = 0.45f;
  float minOpacity = 0.15f;
  /// Darkness at the ground (0 clear, 1 the shared material's full alpha).
  float opacity = 1;
  /// How far above the ground the disc floats, so that it never fights the ground's depth.
  float lift = 0.02f;

  /// The disc's radius factor and darkness for a caster this high above the ground.
  float ScaleAt(float height) const;
  float OpacityAt(float height) const;
  /// How high the caster is above its resting height now (never below 0).
  float Height() const;
  /// The drawn disc, made on creation (none once the component is destroyed).
  MeshRenderer* Disc() const;

  /// The one disc mesh (radius 1 in the xz plane, dark at the centre, clear at the rim) and the one
  /// material every shadow draws with: each instance's darkness rides in its up-axis scale.
  static const std::shared_ptr<Mesh>& DiscMesh();
  static const std::shared_ptr<Material>& SharedMaterial();

  template <class F>
  void DeclareFields(F& f) {
    f("radius", radius);
    f("depthRatio", depthRatio);
    f("groundHeight", groundHeight);
    f("baseHeight", baseHeight);
    f("restWhereStarted", restWhereStarted);
    f("fadeHeight", fadeHeight);
    f("minScale", minScale);
    f("minOpacity", minOpacity);
    f("opacity", opacity);
  }

  /// Places the disc under the caster now (the late-frame hook does this every frame).
  void Place();

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnLateFrame() override;
  void OnDestroy() override;

 private:
  /// Everything a placement is made from: while it stays the same, the disc already lies where a
  /// new placement would put it.
  struct Placed {
    uint64_t casterVersion = 0;
    uint64_t discVersion = 0;
    uint64_t reparents = 0;
    std::array<uint32_t, 10> settings{};
    bool started = false;
    friend bool operator==(const Placed&, const Placed&) = default;
  };
  Placed PlacedNow() const;
  /// Place() with what PlacedNow() gave just before.
  void PlaceAs(Placed now);

  Ref<SceneObject> disc_;
  Ref<MeshRenderer> renderer_;
  Placed placed_;
  bool placedShown_ = false;
  bool started_ = false;
};

}  // namespace engine
