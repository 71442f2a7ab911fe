// BlobShadow: a soft dark disc on the ground under its object, so that a jump's height and a place on
// the track read at a glance without real shadow maps. The disc is a child object drawn with one
// shared mesh and one shared material, so every shadow of a scene goes in one instanced draw; each
// late frame it moves to the ground point straight below its caster, lies flat, and shrinks and fades
// as the caster rises above the ground.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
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

  /// Places the disc under the caster now, worked out afresh (the late-frame hook does this every
  /// frame, and works out again only the parts of the disc's pose whose inputs changed).
  void Place();

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnLateFrame() override;
  void OnDestroy() override;

 private:
  /// One transform on the way from the caster up to the top of its tree, as it was last read.
  struct Link {
    const Transform* transform = nullptr;
    uint64_t version = 0;
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 scale{1, 1, 1};
  };
  /// What differs on the caster's chain since it was last read (bits).
  enum ChainChange : unsigned { kMoved = 1, kTurned = 2, kScaled = 4, kRelinked = 8 };
  /// Reads the caster's chain into chain_, looking at the values only of transforms whose version
  /// moved on, and tells what changed.
  unsigned ReadChain();
  /// The settings' bit patterns: a setting that turns from 0 to -0 (or to NaN) still counts as changed.
  std::array<uint32_t, 10> Settings() const;
  /// Whether the settings hold the bits of the last placement (read for every caster at every late
  /// frame).
  bool SettingsHeld() const;
  /// Height() for a caster whose world point is this high.
  float HeightAt(float casterY) const;
  /// Places the disc after ReadChain() gave `changed`.
  void PlaceAs(unsigned changed);

  // Read every late frame, together: what tells that the disc already lies where it belongs.
  /// The owner's own transform, which lives as long as this component does.
  Transform* caster_ = nullptr;
  Ref<MeshRenderer> renderer_;
  uint64_t casterVersion_ = 0;
  uint64_t reparents_ = 0;
  uint64_t subtreeVersion_ = 0;
  uint64_t discVersion_ = 0;
  std::array<uint32_t, 10> settings_{};
  bool placedStarted_ = false;
  /// The fields here hold a placement made with the disc under this caster.
  bool placed_ = false;
  bool placedShown_ = false;
  bool started_ = false;

  Ref<SceneObject> disc_;
  std::vector<Link> chain_;
  /// What the last placement read off the caster, and the local pose it gave the disc. The world
  /// values are functions of the chain's local values alone, and each part of the disc's pose is a
  /// function of some of them: a part whose inputs kept their bits comes out the same and is left
  /// alone while the disc still holds it (a brick flying straight keeps its disc's turn and size;
  /// one whose pose is written again unchanged moves nothing).
  Vector3 casterPosition_{0, 0, 0};
  Quaternion casterRotation_{1, 0, 0, 0};
  Vector3 casterScale_{1, 1, 1};
  Vector3 discPosition_{0, 0, 0};
  Quaternion discRotation_{1, 0, 0, 0};
  Vector3 discScale_{1, 1, 1};
};

}  // namespace engine
