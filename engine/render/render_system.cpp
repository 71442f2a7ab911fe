/*
 * Draws the attached runtime's scene through a RenderDevice, one pass per camera, and the screen
 * canvas on top. Render() opens the frame and runs RenderCamera() in depth order; each pass culls
 * the meshes, sorts them into lists and draws opaque geometry, sky, transparent meshes, particles
 * and world text in that order. EndOfFrame() later adds the canvas and closes the frame. The item,
 * matrix, quad and glyph vectors are scratch space reused between batches and passes, so nothing
 * may hold on to their contents.
 */
#include "engine/render/render_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/assert.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/enabled_list.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/render/world_text.h"

namespace engine {
namespace {

// Side of one sprite in texels; the whole atlas is 256 by 64.
constexpr int kParticleCell = 64;

// Four particle sprites side by side in one texture, so that every particle shares one batch.
std::shared_ptr<Texture> MakeParticleAtlas() {
  Image image(kParticleCell * 4, kParticleCell, Color::Clear());
  // The centre lies between texels, at 31.5, so dx and dy run from exactly -1 to 1 across a cell.
  const float c = (kParticleCell - 1) * 0.5f;
  for (int y = 0; y < kParticleCell; ++y) {
    for (int x = 0; x < kParticleCell; ++x) {
      const float dx = (static_cast<float>(x) - c) / c, dy = (static_cast<float>(y) - c) / c;
      const float r = std::sqrt(dx * dx + dy * dy);
      const float soft = std::clamp(1 - r, 0.0f, 1.0f);
      // (1 - r) * c is the distance inside the edge in texels; halving it gives a soft rim two
      // texels wide. The square and the star use the same ramp.
      const float circle = std::clamp((1 - r) * c * 0.5f, 0.0f, 1.0f);
      const float square = std::clamp((1 - std::max(std::fabs(dx), std::fabs(dy))) * c * 0.5f, 0.0f, 1.0f);
      // A five-pointed star: the edge radius swings between 0.45 and 1 with the angle.
      const float angle = std::atan2(dy, dx);
      // The absolute cosine repeats every 72 degrees, which makes five points: a tip of radius 1
      // at angle 0 and a notch of 0.45 at 36 degrees.
      const float edge = 0.45f + 0.55f * std::pow(std::fabs(std::cos(angle * 2.5f)), 3.0f);
      const float star = std::clamp((edge - r) * c * 0.5f, 0.0f, 1.0f);
      // The order must match ParticleShape, because DrawParticles() uses the enum's value as the
      // cell index.
      const float alphas[4] = {soft * soft, circle, square, star};
      for (int cell = 0; cell < 4; ++cell) image.SetPixel(cell * kParticleCell + x, y, {1, 1, 1, alphas[cell]});
    }
  }
  return Texture::Create("Particles", std::move(image));
}

// The magenta that marks a renderer without a material.
const Material& MissingMaterial() {
  // Made once and shared, so all renderers without a material have the same serial and can batch
  // together.
  static const std::shared_ptr<Material> missing = Material::Create("Missing", Shading::Unlit, {1, 0, 1, 1});
  return *missing;
}

// The six clip planes of a view-projection matrix, in world space. Transposing makes t[i] the
// matrix's row i, so t[3] + t[0] states -w <= x and t[3] - t[0] states x <= w, and likewise for y
// and z. The planes are not normalised; Sees() only compares values that scale alike.
struct Frustum {
  Vector4 planes[6];
  explicit Frustum(const Matrix4& m) {
    const glm::mat4 t = glm::transpose(m);
    planes[0] = t[3] + t[0];
    planes[1] = t[3] - t[0];
    planes[2] = t[3] + t[1];
    planes[3] = t[3] - t[1];
    planes[4] = t[3] + t[2];
    planes[5] = t[3] - t[2];
  }
  bool Sees(const Bounds& b) const {
    for (const Vector4& p : planes) {
      const Vector3 n(p);
      // The box's reach along the plane normal. For normal (1, 0, 0), w 5 and extent 1, a centre
      // at x = -7 gives -2 < -1 and is culled, while -5.5 gives -0.5 and stays. A box outside the
      // frustum but not wholly behind any single plane is kept too, which costs a draw but loses
      // nothing visible.
      const float r = glm::dot(b.extents, glm::abs(n));
      if (glm::dot(n, b.center) + p.w < -r) return false;
    }
    return true;
  }
};

// The enabled lists are not split by runtime, so each pass has to pick out the components of its
// own.
template <class T>
bool Belongs(const T* component, const Runtime* runtime) {
  return &component->Owner().GetRuntime() == runtime && component->IsActiveAndEnabled();
}

}  // namespace

RenderSystem::RenderSystem(RenderDevice& device) : device_(device) {}

// Detaching calls into the runtime, so an attached runtime must outlive this object or be detached
// first.
RenderSystem::~RenderSystem() { Detach(); }

// Attaching to the same runtime again does nothing; attaching to another leaves the old one first,
// so the system is registered with one at most.
void RenderSystem::Attach(Runtime& runtime) {
  if (runtime_ == &runtime) return;
  Detach();
  runtime_ = &runtime;
  runtime.AddSystem(*this);
}

void RenderSystem::Detach() {
  if (!runtime_) return;
  runtime_->RemoveSystem(*this);
  runtime_ = nullptr;
}

// Leaves the frame open: EndOfFrame() must follow to draw the canvas and end the device's frame.
// The stats restart here and go on counting until then.
void RenderSystem::Render() {
  ENGINE_ASSERT(runtime_, "RenderSystem::Render(): not attached to a runtime");
  stats_ = {};
  frameOpen_ = true;
  const int width = std::max(Screen::width, 1), height = std::max(Screen::height, 1);
  device_.BeginFrame(width, height);
  device_.SetViewport(Rect(0, 0, static_cast<float>(width), static_cast<float>(height)));
  // Cameras may cover only part of the target; what none of them covers stays black.
  device_.Clear(true, Color::Black(), true);

  std::vector<const Camera*> cameras;
  for (const Camera* camera : EnabledList<Camera>::All())
    if (Belongs(camera, runtime_)) cameras.push_back(camera);
  // Lower depth draws first, so higher cameras end up on top. The serial settles ties, since
  // std::sort alone promises no order for equals.
  std::sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
    return a->depth != b->depth ? a->depth < b->depth : a->Serial() < b->Serial();
  });
  for (const Camera* camera : cameras) RenderCamera(*camera);
  stats_.cameras = static_cast<int>(cameras.size());
}

void RenderSystem::RenderCamera(const Camera& camera) {
  const Rect pixels = camera.PixelRect();
  if (pixels.width <= 0 || pixels.height <= 0) return;
  device_.SetViewport(pixels);

  PassParams pass;
  pass.view = camera.WorldToCameraMatrix();
  pass.projection = camera.ProjectionMatrix();
  pass.cameraPosition = camera.GetTransform().Position();
  // A pass carries a single light: the enabled one with the lowest serial, whatever order the list
  // is in.
  const Light* sun = nullptr;
  for (const Light* light : EnabledList<Light>::All())
    if (Belongs(light, runtime_) && (!sun || light->Serial() < sun->Serial())) sun = light;
  if (sun) {
    pass.hasLight = true;
    pass.lightDirection = glm::normalize(sun->GetTransform().Forward());
    pass.lightColor = {sun->color.r * sun->intensity, sun->color.g * sun->intensity, sun->color.b * sun->intensity, 1};
  }
  pass.ambient = RenderSettings::ambientLight;
  pass.fog = RenderSettings::fog;
  pass.fogMode = RenderSettings::fogMode;
  pass.fogColor = RenderSettings::fogColor;
  pass.fogStart = RenderSettings::fogStartDistance;
  pass.fogEnd = RenderSettings::fogEndDistance;
  pass.fogDensity = RenderSettings::fogDensity;
  device_.SetPass(pass);

  switch (camera.clearFlags) {
    // Skybox clears to the background colour as well, which is what shows when no skybox material
    // is set.
    case CameraClear::Skybox:
    case CameraClear::SolidColor: device_.Clear(true, camera.backgroundColor, true); break;
    case CameraClear::DepthOnly: device_.Clear(false, camera.backgroundColor, true); break;
    case CameraClear::Nothing: break;
  }

  const Matrix4 viewProjection = pass.projection * pass.view;
  const Frustum frustum(viewProjection);
  const Vector3 eye = pass.cameraPosition;
  const Vector3 forward = camera.GetTransform().Forward();
  // DrawItem::matrix indexes matrices_, so the four vectors are emptied together and items are
  // valid for this camera only.
  matrices_.clear();
  opaque_.clear();
  transparent_.clear();
  afterOpaque_.clear();
  for (const MeshRenderer* renderer : EnabledList<MeshRenderer>::All()) {
    if (!Belongs(renderer, runtime_)) continue;
    const Mesh* mesh = renderer->DrawnMesh();
    if (!mesh || mesh->indices.empty()) continue;
    const Matrix4 world = renderer->GetTransform().LocalToWorldMatrix();
    // The planes are in world space, so the mesh bounds must be brought there before the test.
    const Bounds bounds = mesh->GetBounds().Transformed(world);
    if (!frustum.Sees(bounds)) {
      ++stats_.culled;
      continue;
    }
    const Material* material = renderer->sharedMaterial ? renderer->sharedMaterial.get() : &MissingMaterial();
    // The distance is the depth of the bounds' centre along the view direction, not the straight
    // line to the eye.
    const DrawItem item{material->Serial(),
                        mesh->Serial(),
                        mesh,
                        material,
                        static_cast<uint32_t>(matrices_.size()),
                        glm::dot(bounds.center - eye, forward)};
    matrices_.push_back(world);
    // Opaque items and those marked batchAfterOpaque are grouped for few draws; the remaining ones
    // need strict far-to-near order.
    if (material->blend == BlendMode::Opaque)
      opaque_.push_back(item);
    else
      (material->batchAfterOpaque ? afterOpaque_ : transparent_).push_back(item);
  }

  DrawOpaque(opaque_);
  DrawOpaque(afterOpaque_);
  // The sky after opaque geometry: it only fills what nothing covered.
  if (camera.clearFlags == CameraClear::Skybox && RenderSettings::skybox) {
    device_.DrawSky(*RenderSettings::skybox);
    ++stats_.drawCalls;
  }
  DrawTransparent(transparent_);
  DrawParticles(camera);
  DrawWorldTexts(camera);
}

// `first` points at `count` adjacent items that all share this mesh and material; their matrices
// are gathered into one contiguous run for the instanced draw.
void RenderSystem::DrawBatch(const Mesh& mesh, const Material& material, const DrawItem* first, size_t count) {
  instances_.clear();
  for (size_t i = 0; i < count; ++i) instances_.push_back(matrices_[first[i].matrix]);
  device_.DrawMeshes(mesh, material, instances_);
  ++stats_.drawCalls;
  ++stats_.meshDraws;
  stats_.instances += static_cast<int>(count);
  stats_.triangles += mesh.TriangleCount() * static_cast<int>(count);
}

// Also draws the transparent items that batch like opaque ones (Material::batchAfterOpaque).
void RenderSystem::DrawOpaque(std::vector<DrawItem>& items) {
  // Sorting by material, then mesh, brings equal pairs together for the loop below: items A/1,
  // B/1, A/1, A/2 become A/1 twice, A/2 and B/1, which is three draws instead of four.
  std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.materialSerial != b.materialSerial) return a.materialSerial < b.materialSerial;
    if (a.meshSerial != b.meshSerial) return a.meshSerial < b.meshSerial;
    return a.distance < b.distance;  // near first within a batch, for early depth rejection
  });
  for (size_t i = 0; i < items.size();) {
    size_t j = i + 1;
    while (j < items.size() && items[j].mesh == items[i].mesh && items[j].material == items[i].material) ++j;
    DrawBatch(*items[i].mesh, *items[i].material, &items[i], j - i);
    i = j;
  }
}

void RenderSystem::DrawTransparent(std::vector<DrawItem>& items) {
  // Blending depends on order, so distance outranks batching here: glass at 9, smoke at 7 and
  // glass at 5 stay three draws, even though two of them share a material. Items at equal distance
  // keep the order in which they were collected.
  std::stable_sort(items.begin(), items.end(),
                   [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
  // Far to near; neighbours that share mesh and material still go together.
  for (size_t i = 0; i < items.size();) {
    size_t j = i + 1;
    while (j < items.size() && items[j].mesh == items[i].mesh && items[j].material == items[i].material) ++j;
    DrawBatch(*items[i].mesh, *items[i].material, &items[i], j - i);
    i = j;
  }
}

void RenderSystem::DrawParticles(const Camera& camera) {
  const Quaternion rotation = camera.GetTransform().Rotation();
  const Vector3 right = rotation * kRight, up = rotation * kUp, forward = rotation * kForward;
  const Vector3 eye = camera.GetTransform().Position();
  // Points into the systems' own particle vectors, so no system may emit or simulate while these
  // lists are in use.
  struct Billboard {
    const ParticleSystem* system;
    const ParticleSystem::Particle* particle;
    Vector3 position;
    float distance;
  };
  std::vector<Billboard> blended, added;
  for (const ParticleSystem* system : EnabledList<ParticleSystem>::All()) {
    if (&system->Owner().GetRuntime() != runtime_ || !system->Owner().ActiveInHierarchy()) continue;
    for (const auto& particle : system->Particles()) {
      const Vector3 position = system->WorldPosition(particle);
      (system->additive ? added : blended).push_back({system, &particle, position, glm::dot(position - eye, forward)});
    }
  }
  if (blended.empty() && added.empty()) return;
  // Built on first need, so a scene that never shows a particle never makes the texture.
  if (!particleAtlas_) particleAtlas_ = MakeParticleAtlas();
  // Only the blended group is sorted: additive sprites sum to the same colour in any order.
  std::sort(blended.begin(), blended.end(),
            [](const Billboard& a, const Billboard& b) { return a.distance > b.distance; });

  for (auto* group : {&blended, &added}) {
    if (group->empty()) continue;
    quads_.clear();
    for (const Billboard& s : *group) {
      // Sprites whose centre is level with or behind the camera are dropped.
      if (s.distance <= 0) continue;
      const float half = s.system->SizeOf(*s.particle) * 0.5f;
      // Spin is both the starting angle and the turning speed: with spin 1 the sprite is at 1
      // radian at birth and 1.5 after half a second.
      const float angle = s.particle->spin * (1 + s.particle->age);
      const float cs = std::cos(angle) * half, sn = std::sin(angle) * half;
      // The camera's right and up turned by the angle, each half a sprite long, so the quad faces
      // the camera and its side equals SizeOf().
      const Vector3 ax = right * cs + up * sn, ay = up * cs - right * sn;
      const float cell = static_cast<float>(static_cast<int>(s.system->shape));
      const Color color = s.system->ColorOf(*s.particle);
      auto vertex = [&](const Vector3& p, float u, float v) {
        QuadVertex q;
        q.position = p;
        // Squeezes u into the sprite's quarter of the atlas: cell 2 covers 0.5 to 0.75.
        q.uv = {(cell + u) / 4.0f, v};
        q.color = color;
        q.params = {static_cast<float>(QuadMode::Textured), 0};
        return q;
      };
      const QuadVertex a = vertex(s.position - ax - ay, 0, 0), b = vertex(s.position + ax - ay, 1, 0);
      const QuadVertex c = vertex(s.position + ax + ay, 1, 1), d = vertex(s.position - ax + ay, 0, 1);
      // Two triangles sharing the diagonal a-c; these six vertices per sprite are what the
      // particle count divides by.
      quads_.insert(quads_.end(), {a, b, c, a, c, d});
    }
    if (quads_.empty()) continue;
    stats_.particles += static_cast<int>(quads_.size() / 6);
    device_.DrawQuads(quads_, particleAtlas_.get(), group == &added ? BlendMode::Additive : BlendMode::Transparent,
                      QuadSpace::World);
    ++stats_.drawCalls;
  }
}

void RenderSystem::DrawWorldTexts(const Camera& camera) {
  // One batch per font atlas (regular and bold).
  std::vector<std::pair<std::shared_ptr<Font>, std::vector<const WorldText*>>> byFont;
  for (const WorldText* text : EnabledList<WorldText>::All()) {
    if (!Belongs(text, runtime_) || text->text.empty()) continue;
    std::shared_ptr<Font> font = text->GetFont();
    if (!font) continue;
    auto it = std::find_if(byFont.begin(), byFont.end(), [&](const auto& entry) { return entry.first == font; });
    if (it == byFont.end()) {
      // Adding may move the vector's storage and invalidate `it`, so it is taken anew from the
      // end.
      byFont.push_back({font, {}});
      it = byFont.end() - 1;
    }
    it->second.push_back(text);
  }
  const Quaternion cameraRotation = camera.GetTransform().Rotation();
  for (auto& [font, texts] : byFont) {
    quads_.clear();
    for (const WorldText* text : texts) {
      TextLayoutOptions options;
      options.size = text->characterSize;
      options.align = text->align;
      options.verticalAlign = text->verticalAlign;
      // The glyph list is shared scratch; emptying it keeps the previous text's glyphs out of this
      // one. Their corners are in the text's own space until `world` places them.
      glyphs_.clear();
      font->Layout(text->text, Rect(0, 0, 0, 0), options, glyphs_);
      const Transform& t = text->GetTransform();
      // A billboard takes position and scale from its object but its rotation from the camera, so
      // the object's own rotation has no effect. Read right to left: scale, turn, then move.
      const Matrix4 world = text->billboard
                                ? glm::translate(Matrix4(1), t.Position()) * glm::mat4_cast(cameraRotation) *
                                      glm::scale(Matrix4(1), t.LossyScale())
                                : t.LocalToWorldMatrix();
      // Converts the width, a fraction of the character size, into atlas alpha, capped at 0.45.
      // With width 0.1, size 0.5 and 4 per unit it is 0.2; with 10 per unit, 0.5 is cut to 0.45.
      const float outline =
          std::min(text->outlineWidth * text->characterSize * font->DistancePerUnit(text->characterSize), 0.45f);
      for (const PlacedGlyph& g : glyphs_) {
        auto vertex = [&](float x, float y, float u, float v) {
          QuadVertex q;
          q.position = Vector3(world * Vector4(x, y, 0, 1));
          q.uv = {u, v};
          q.color = text->color;
          q.outline = text->outlineColor;
          q.params = {static_cast<float>(QuadMode::Text), outline};
          return q;
        };
        const QuadVertex a = vertex(g.min.x, g.min.y, g.uvMin.x, g.uvMin.y);
        const QuadVertex b = vertex(g.max.x, g.min.y, g.uvMax.x, g.uvMin.y);
        const QuadVertex c = vertex(g.max.x, g.max.y, g.uvMax.x, g.uvMax.y);
        const QuadVertex d = vertex(g.min.x, g.max.y, g.uvMin.x, g.uvMax.y);
        quads_.insert(quads_.end(), {a, b, c, a, c, d});
      }
    }
    if (quads_.empty()) continue;
    device_.DrawQuads(quads_, font->Atlas().get(), BlendMode::Transparent, QuadSpace::World);
    ++stats_.drawCalls;
  }
}

// Does nothing unless Render() opened a frame, and then the canvas keeps its contents, as it is
// emptied only after being drawn.
void RenderSystem::EndOfFrame() {
  if (!frameOpen_) return;
  frameOpen_ = false;
  const int width = std::max(Screen::width, 1), height = std::max(Screen::height, 1);
  // The last camera may have left a smaller viewport; the canvas covers the whole screen.
  device_.SetViewport(Rect(0, 0, static_cast<float>(width), static_cast<float>(height)));
  for (const ScreenCanvas::Batch& batch : canvas_.Batches()) {
    device_.DrawQuads(std::span<const QuadVertex>(canvas_.Vertices()).subspan(batch.first, batch.count),
                      batch.texture.get(), BlendMode::Transparent, QuadSpace::Screen);
    ++stats_.drawCalls;
  }
  // Must come after the loop, because the spans handed to the device view the canvas's own
  // vertices.
  canvas_.Clear();
  device_.EndFrame();
}

}  // namespace engine
