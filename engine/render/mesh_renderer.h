// MeshRenderer: draws a mesh with a shared material at its object's transform. Renderers that share
// a mesh and a material are drawn together in one instanced call.
#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/render/asset_library.h"
#include "engine/render/bounds.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

class MeshRenderer : public Component {
 public:
  ~MeshRenderer() override;

  std::shared_ptr<Mesh> mesh;
  /// Shared with every renderer that holds it; null draws in magenta so that the gap shows.
  std::shared_ptr<Material> sharedMaterial;

  /// A copy of the shared material for this renderer alone, made on the first call (and then
  /// kept as its shared material): changes to it reach no other renderer.
  const std::shared_ptr<Material>& MaterialInstance();
  /// The mesh as drawn (for skinned meshes, with the blend shapes applied).
  virtual const Mesh* DrawnMesh() const { return mesh.get(); }
  /// Bounds of the drawn mesh in its object's space, and in the world.
  Bounds LocalBounds() const;
  Bounds WorldBounds() const;

  template <class F>
  void DeclareFields(F& f) {
    DeclareAssetField(f, "mesh", mesh, [this](const std::string& key) { WarnUnknownAsset("mesh", key); });
    DeclareAssetField(f, "material", sharedMaterial,
                      [this](const std::string& key) { WarnUnknownAsset("material", key); });
  }

 protected:
  /// Derived classes call these when they override them.
  void OnEnable() override;
  void OnDisable() override;
  void WarnUnknownAsset(const char* field, const std::string& key) const;

 private:
  const Material* instance_ = nullptr;  // the copy MaterialInstance() made, while it is the shared one
};

}  // namespace engine
