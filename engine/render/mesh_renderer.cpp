/*
 * Keeps the renderer in the list of enabled ones while it is active, gives it a material of its
 * own on request, and derives its bounds from whatever DrawnMesh() returns.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/enabled_list.h"

namespace engine {

MeshRenderer::~MeshRenderer() { EnabledList<MeshRenderer>::Remove(this); }

void MeshRenderer::OnEnable() { EnabledList<MeshRenderer>::AddUnlisted(this); }
void MeshRenderer::OnDisable() { EnabledList<MeshRenderer>::Remove(this); }

const std::shared_ptr<Material>& MeshRenderer::MaterialInstance() {
  // Assigning another shared material makes the pointers differ, so the next call clones that one;
  // the null test covers a renderer that has no material yet.
  if (!instance_ || instance_ != sharedMaterial.get()) {
    sharedMaterial = sharedMaterial ? sharedMaterial->Clone(sharedMaterial->Name() + " (Instance)")
                                    : Material::Create("Material (Instance)");
    instance_ = sharedMaterial.get();
  }
  return sharedMaterial;
}

Bounds MeshRenderer::LocalBounds() const {
  const Mesh* drawn = DrawnMesh();
  // Without a mesh the bounds are default ones, which WorldBounds() transforms like any other.
  return drawn ? drawn->GetBounds() : Bounds{};
}

Bounds MeshRenderer::WorldBounds() const { return LocalBounds().Transformed(GetTransform().LocalToWorldMatrix()); }

void MeshRenderer::WarnUnknownAsset(const char* field, const std::string& key) const {
  Log::Warning(Type().name + ": no " + field + " named '" + key + "'", &Owner());
}

}  // namespace engine
