#include "engine/render/blob_shadow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/float_bits.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/render/build_helpers.h"
#include "engine/render/mesh_renderer.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
// Below this darkness the disc is hidden rather than drawn invisible.
constexpr float kHiddenOpacity = 0.002f;
// A caster this far below its ground has sunk through it (into a pit): there is no ground under it to
// darken, so it casts nothing.
constexpr float kSunkDepth = 0.3f;
constexpr const char* kDiscName = "BlobShadow";

float Rise(float height, float fadeHeight) {
  if (fadeHeight <= 0) return height > 0 ? 1.0f : 0.0f;
  const float t = std::clamp(height / fadeHeight, 0.0f, 1.0f);
  return t * (2 - t);  // eases out: the first hop already reads as lifted
}

}  // namespace

float BlobShadow::ScaleAt(float height) const { return 1 + (minScale - 1) * Rise(height, fadeHeight); }

float BlobShadow::OpacityAt(float height) const {
  return std::max(0.0f, opacity * (1 + (minOpacity - 1) * Rise(height, fadeHeight)));
}

MeshRenderer* BlobShadow::Disc() const {
  SceneObject* disc = disc_.Get();
  return disc ? disc->GetComponent<MeshRenderer>() : nullptr;
}

const std::shared_ptr<Mesh>& BlobShadow::DiscMesh() {
  static const std::shared_ptr<Mesh> mesh = [] {
    // A fan of rings whose vertex alpha falls from the centre to the rim: soft without a texture.
    constexpr int kSides = 20;
    constexpr float kRings[] = {0, 0.55f, 0.85f, 1};
    constexpr float kAlpha[] = {1, 0.8f, 0.35f, 0};
    std::shared_ptr<Mesh> m = Mesh::Create("BlobShadow");
    m->positions.push_back({0, 0, 0});
    m->colors.push_back({0, 0, 0, kAlpha[0]});
    for (int ring = 1; ring < 4; ++ring) {
      for (int i = 0; i < kSides; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / kSides;
        m->positions.push_back({kRings[ring] * std::cos(a), 0, kRings[ring] * std::sin(a)});
        m->colors.push_back({0, 0, 0, kAlpha[ring]});
      }
    }
    m->normals.assign(m->positions.size(), {0, 1, 0});
    m->uvs.assign(m->positions.size(), {0.5f, 0.5f});
    auto at = [](int ring, int i) { return static_cast<uint32_t>(1 + (ring - 1) * kSides + (i % kSides)); };
    for (int i = 0; i < kSides; ++i) m->indices.insert(m->indices.end(), {0u, at(1, i + 1), at(1, i)});
    for (int ring = 1; ring < 3; ++ring) {
      for (int i = 0; i < kSides; ++i) {
        m->indices.insert(m->indices.end(), {at(ring, i), at(ring, i + 1), at(ring + 1, i + 1)});
        m->indices.insert(m->indices.end(), {at(ring, i), at(ring + 1, i + 1), at(ring + 1, i)});
      }
    }
    m->MarkChanged();
    return m;
  }();
  return mesh;
}

const std::shared_ptr<Material>& BlobShadow::SharedMaterial() {
  static const std::shared_ptr<Material> material = [] {
    std::shared_ptr<Material> m = Material::Create("BlobShadow", Shading::Unlit, {0.05f, 0.06f, 0.12f, 0.42f});
    m->blend = BlendMode::Transparent;
    m->doubleSided = true;
    // Shadows of one colour blend the same in any order, so they batch like opaque surfaces.
    m->batchAfterOpaque = true;
    m->SetFloat(kAlphaByUpScale, 1);
    return m;
  }();
  return material;
}

float BlobShadow::Height() const {
  if (restWhereStarted && !started_) return 0;
  return std::max(GetTransform().Position().y - groundHeight - baseHeight, 0.0f);
}

void BlobShadow::OnCreate() {
  // A copy of a shadowed object brings its disc along: keep that one rather than add a second.
  if (Transform* copied = GetTransform().Find(kDiscName)) {
    disc_ = &copied->Owner();
  } else {
    SceneObject& disc = CreateChild(Owner().GetRuntime(), kDiscName, &GetTransform());
    AddDrawing(disc, DiscMesh(), SharedMaterial());
    disc_ = &disc;
  }
  renderer_ = disc_->GetComponent<MeshRenderer>();
  Place();
}

void BlobShadow::OnFirstFrame() {
  if (restWhereStarted) baseHeight = GetTransform().Position().y - groundHeight;
  started_ = true;
  Place();
}

void BlobShadow::OnDestroy() {
  SceneObject* disc = disc_.Get();
  if (disc && !disc->IsDestroyPending()) Owner().GetRuntime().Destroy(*disc);
}

BlobShadow::Placed BlobShadow::PlacedNow() const {
  Placed now;
  now.casterVersion = GetTransform().WorldVersion();
  if (const SceneObject* disc = disc_.Get()) now.discVersion = disc->GetTransform().LocalVersion();
  now.reparents = Transform::ReparentCount();
  // Bit patterns, not values: a setting that turns from 0 to -0 (or to NaN) still counts as changed.
  const float settings[] = {radius,   depthRatio, groundHeight, baseHeight, fadeHeight,
                            minScale, minOpacity, opacity,      lift,       restWhereStarted ? 1.0f : 0.0f};
  for (size_t i = 0; i < now.settings.size(); ++i) now.settings[i] = engine::FloatBits(settings[i]);
  now.started = started_;
  return now;
}

void BlobShadow::OnLateFrame() {
  // Most casters stand still (gates, walls, gems): their disc already lies where it belongs, and
  // placing it again would only mark the caster's subtree as moved for physics and drawing.
  MeshRenderer* renderer = renderer_.Get();
  const Placed now = PlacedNow();
  if (renderer && placed_ == now) {
    // Something else may have shown or hidden the disc since; the placement decides that.
    renderer->SetEnabled(placedShown_);
    return;
  }
  PlaceAs(now);
}

void BlobShadow::Place() { PlaceAs(PlacedNow()); }

void BlobShadow::PlaceAs(Placed now) {
  SceneObject* disc = disc_.Get();
  if (!disc) return;
  const Vector3 caster = GetTransform().Position();
  const float height = Height();
  const float shade = OpacityAt(height);
  placedShown_ = shade > kHiddenOpacity && caster.y > groundHeight - kSunkDepth;
  MeshRenderer* renderer = renderer_.Get();
  if (!renderer || &renderer->Owner() != disc) renderer = disc->GetComponent<MeshRenderer>();
  if (renderer) renderer->SetEnabled(placedShown_);
  Transform& t = disc->GetTransform();
  // Flat on the ground, turned with the caster about the vertical only.
  const Vector3 forward = GetTransform().Forward();
  const float yaw = std::atan2(forward.x, forward.z);
  t.SetPositionAndRotation({caster.x, groundHeight + lift, caster.z}, glm::angleAxis(yaw, Vector3(0, 1, 0)));
  // The disc's world size is its own; the caster's scale (pops, squashes) is taken back out.
  const Vector3 parent = GetTransform().LossyScale();
  auto undo = [](float s) { return std::fabs(s) > 1e-6f ? 1 / s : 0.0f; };
  const float r = radius * ScaleAt(height);
  t.SetLocalScale(
      {r * undo(parent.x), std::max(shade, kHiddenOpacity) * undo(parent.y), r * depthRatio * undo(parent.z)});
  // Placing the disc moves nothing but the disc: the rest of what was read before still holds.
  now.discVersion = t.LocalVersion();
  placed_ = now;
}

}  // namespace engine
