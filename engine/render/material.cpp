/*
 * Creates, copies and finds materials, and stores their float and colour properties under integer
 * handles. One name table serves all materials, so a handle looked up once works on any of them.
 * Each material keeps its own lists of (handle, value) pairs, which the setters and getters scan
 * from the front. New materials and clones get their name and serial first and are then added to
 * the asset library, where Find() looks.
 */
#include "engine/render/material.h"

#include <map>

#include "engine/core/assert.h"
#include "engine/render/asset_library.h"
#include "engine/render/serial.h"

namespace engine {
namespace {

// Both directions of one table: names[id] is the text and ids leads back to the id, so the two
// must grow together. The transparent std::less<> lets find() take a string_view without building
// a string.
struct PropertyNames {
  std::map<std::string, int, std::less<>> ids;
  std::vector<std::string> names;
};

PropertyNames& Properties() {
  static PropertyNames properties;
  return properties;
}

}  // namespace

Material::Material(std::string name, Shading shadingKind, const Color& baseColor)
    : shading(shadingKind), color(baseColor), name_(std::move(name)), serial_(NextAssetSerial()) {}

std::shared_ptr<Material> Material::Create(std::string name, Shading shading, const Color& color) {
  std::shared_ptr<Material> material(new Material(std::move(name), shading, color));
  AssetLibrary<Material>::Add(material);
  return material;
}

std::shared_ptr<Material> Material::Find(std::string_view key) { return AssetLibrary<Material>::Find(key); }

std::shared_ptr<Material> Material::Clone(std::string name) const {
  std::shared_ptr<Material> copy(new Material(*this));
  // The copy constructor has duplicated the name and serial too, so both are replaced before the
  // copy is listed.
  copy->name_ = std::move(name);
  copy->serial_ = NextAssetSerial();
  AssetLibrary<Material>::Add(copy);
  return copy;
}

int Material::PropertyToId(std::string_view name) {
  PropertyNames& p = Properties();
  auto it = p.ids.find(name);
  if (it != p.ids.end()) return it->second;
  // The next id is the current count: the first name gets 0, the second 1. Reads by name come
  // through here as well, so even asking for an unset property registers its name.
  const int id = static_cast<int>(p.names.size());
  p.names.emplace_back(name);
  p.ids.emplace(std::string(name), id);
  return id;
}

const std::string& Material::PropertyName(int id) {
  const PropertyNames& p = Properties();
  ENGINE_ASSERT(id >= 0 && static_cast<size_t>(id) < p.names.size(), "Material::PropertyName(): unknown handle");
  return p.names[static_cast<size_t>(id)];
}

// Overwrites in place, so a handle appears at most once and keeps its first position.
void Material::SetFloat(int id, float value) {
  for (auto& [key, stored] : floats_) {
    if (key == id) {
      stored = value;
      return;
    }
  }
  floats_.emplace_back(id, value);
}

float Material::GetFloat(int id, float fallback) const {
  for (const auto& [key, stored] : floats_)
    if (key == id) return stored;
  return fallback;
}

bool Material::HasFloat(int id) const {
  for (const auto& entry : floats_)
    if (entry.first == id) return true;
  return false;
}

void Material::SetColor(int id, const Color& value) {
  for (auto& [key, stored] : colors_) {
    if (key == id) {
      stored = value;
      return;
    }
  }
  colors_.emplace_back(id, value);
}

Color Material::GetColor(int id, const Color& fallback) const {
  for (const auto& [key, stored] : colors_)
    if (key == id) return stored;
  return fallback;
}

bool Material::HasColor(int id) const {
  for (const auto& entry : colors_)
    if (entry.first == id) return true;
  return false;
}

}  // namespace engine
