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

float BlobShadow::Height() const { return HeightAt(GetTransform().Position().y); }

float BlobShadow::HeightAt(float casterY) const {
  if (restWhereStarted && !started_) return 0;
  return std::max(casterY - groundHeight - baseHeight, 0.0f);
}

void BlobShadow::OnCreate() {
  caster_ = &GetTransform();
  // A copy of a shadowed object brings its disc along: keep that one rather than add a second.
  if (Transform* copied = GetTransform().Find(kDiscName)) {
    disc_ = &copied->Owner();
  } else {
    SceneObject& disc = CreateChild(Owner().GetRuntime(), kDiscName, &GetTransform());
    AddDrawing(disc, DiscMesh(), SharedMaterial());
    disc_ = &disc;
  }
  renderer_ = disc_->GetComponent<MeshRenderer>();
  // Each placement reads the caster's whole chain up to its top: room for all of it at once, rather
  // than a link at a time at the first placement of each of a level's hundreds of shadows.
  size_t links = 0;
  for (const Transform* t = caster_; t; t = t->Parent()) ++links;
  chain_.reserve(links);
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

namespace {
// The settings a disc is placed by, in one order for gathering them and for the still test.
constexpr std::array<float BlobShadow::*, 9> kPlacementSettings = {
    &BlobShadow::radius,     &BlobShadow::depthRatio, &BlobShadow::groundHeight,
    &BlobShadow::baseHeight, &BlobShadow::fadeHeight, &BlobShadow::minScale,
    &BlobShadow::minOpacity, &BlobShadow::opacity,    &BlobShadow::lift};
}  // namespace

std::array<uint32_t, 10> BlobShadow::Settings() const {
  std::array<uint32_t, 10> settings{};
  for (size_t i = 0; i < kPlacementSettings.size(); ++i) settings[i] = FloatBits(this->*kPlacementSettings[i]);
  settings.back() = restWhereStarted ? 1 : 0;
  return settings;
}

bool BlobShadow::SettingsHeld() const {
  // Setting by setting where they lie: gathered into a list first, the settings went through the
  // stack and the list was read back in pieces its stores could not hand on.
  for (size_t i = 0; i < kPlacementSettings.size(); ++i)
    if (FloatBits(this->*kPlacementSettings[i]) != settings_[i]) return false;
  return settings_.back() == (restWhereStarted ? 1u : 0u);
}

unsigned BlobShadow::ReadChain() {
  unsigned changed = 0;
  size_t depth = 0;
  for (const Transform* t = caster_; t; t = t->Parent(), ++depth) {
    if (depth == chain_.size()) chain_.emplace_back();
    Link& link = chain_[depth];
    if (link.transform != t) {
      changed |= kRelinked;
      link.transform = t;
    } else if (link.version == t->LocalVersion()) {
      // Every setter hands out a new version: the same one means the same local values.
      continue;
    }
    link.version = t->LocalVersion();
    const Vector3 position = t->LocalPosition();
    const Quaternion rotation = t->LocalRotation();
    const Vector3 scale = t->LocalScale();
    if (!SameBits(position, link.position)) changed |= kMoved;
    if (!SameBits(rotation, link.rotation)) changed |= kTurned;
    if (!SameBits(scale, link.scale)) changed |= kScaled;
    link.position = position;
    link.rotation = rotation;
    link.scale = scale;
  }
  if (depth != chain_.size()) {
    chain_.resize(depth);
    changed |= kRelinked;
  }
  return changed;
}

void BlobShadow::OnLateFrame() {
  // Most casters stand still (gates, walls, gems): their disc already lies where it belongs, and
  // placing it again would only mark the caster's subtree as moved for physics and drawing.
  // The versions tell it at a glance; the chain's values then tell what of the placement to redo.
  // A caster that moved is told by its own version first, before the disc's renderer is looked up.
  if (placed_ && caster_->WorldVersion() == casterVersion_ && Transform::ReparentCount() == reparents_ &&
      started_ == placedStarted_ && SettingsHeld()) {
    // The disc is the caster's child: while nothing under the caster changed, neither did the disc
    // (and the renderer is the disc's own: while it lives, so does the disc).
    MeshRenderer* renderer = renderer_.Get();
    if (renderer && (caster_->SubtreeVersion() == subtreeVersion_ ||
                     renderer->Owner().GetTransform().LocalVersion() == discVersion_)) {
      // Something else may have shown or hidden the disc since; the placement decides that.
      if (renderer->IsEnabled() != placedShown_) renderer->SetEnabled(placedShown_);
      return;
    }
  }
  PlaceAs(ReadChain());
}

void BlobShadow::Place() {
  chain_.clear();
  placed_ = false;
  PlaceAs(ReadChain());
}

void BlobShadow::PlaceAs(unsigned changed) {
  SceneObject* disc = disc_.Get();
  if (!disc) return;
  const Transform& caster = *caster_;
  Transform& t = disc->GetTransform();
  const std::array<uint32_t, 10> settings = Settings();
  const bool afresh =
      !placed_ || (changed & kRelinked) || t.Parent() != &caster || settings != settings_ || started_ != placedStarted_;
  if (afresh) changed = kMoved | kTurned | kScaled;
  // The world values the placement reads, each only when what it is made of changed: the world
  // point hangs on everything on the chain, the turn on the local turns alone, the scale on the local
  // scales alone.
  const Vector3 lastPosition = casterPosition_;
  const Quaternion lastRotation = casterRotation_;
  const Vector3 lastScale = casterScale_;
  if (changed) casterPosition_ = caster.Position();
  if (changed & kTurned) casterRotation_ = caster.Rotation();
  if (changed & kScaled) casterScale_ = caster.LossyScale();

  const float height = HeightAt(casterPosition_.y);
  const float shade = OpacityAt(height);
  placedShown_ = shade > kHiddenOpacity && casterPosition_.y > groundHeight - kSunkDepth;
  MeshRenderer* renderer = renderer_.Get();
  if (!renderer || &renderer->Owner() != disc) renderer = disc->GetComponent<MeshRenderer>();
  if (renderer) renderer->SetEnabled(placedShown_);

  // The disc's local pose, worked out in the space of its parent (the caster, unless other code took
  // the disc elsewhere) as the world setters would, and written in one go: one change for physics and
  // drawing to see, where a setter per part made up to three.
  const Transform* space = t.Parent();
  Vector3 position = t.LocalPosition();
  Quaternion rotation = t.LocalRotation();
  Vector3 scale = t.LocalScale();
  bool redone = false;
  // On the ground straight below: the caster's inverse takes the point into the disc's space, so any
  // change on the chain moves it there.
  if (afresh || changed || !SameBits(position, discPosition_)) {
    const Vector3 ground{casterPosition_.x, groundHeight + lift, casterPosition_.z};
    position = space ? space->InverseTransformPoint(ground) : ground;
    redone = true;
  }
  // Flat on the ground, turned with the caster about the vertical only.
  if (afresh || !SameBits(casterRotation_, lastRotation) || !SameBits(rotation, discRotation_)) {
    const Vector3 forward = casterRotation_ * kForward;
    const Quaternion yaw = glm::angleAxis(std::atan2(forward.x, forward.z), Vector3(0, 1, 0));
    rotation = space ? glm::normalize(glm::inverse(space->Rotation()) * yaw) : yaw;
    redone = true;
  }
  // The disc's world size is its own; the caster's scale (pops, squashes) is taken back out.
  if (afresh || !SameBits(casterPosition_.y, lastPosition.y) || !SameBits(casterScale_, lastScale) ||
      !SameBits(scale, discScale_)) {
    auto undo = [](float s) { return std::fabs(s) > 1e-6f ? 1 / s : 0.0f; };
    const float r = radius * ScaleAt(height);
    scale = {r * undo(casterScale_.x), std::max(shade, kHiddenOpacity) * undo(casterScale_.y),
             r * depthRatio * undo(casterScale_.z)};
    redone = true;
  }
  if (redone) t.SetLocalPlacement(position, rotation, scale);
  discPosition_ = t.LocalPosition();
  discRotation_ = t.LocalRotation();
  discScale_ = t.LocalScale();
  discVersion_ = t.LocalVersion();
  casterVersion_ = caster.WorldVersion();
  subtreeVersion_ = caster.SubtreeVersion();
  reparents_ = Transform::ReparentCount();
  settings_ = settings;
  placedStarted_ = started_;
  placed_ = t.Parent() == &caster;
}

}  // namespace engine
