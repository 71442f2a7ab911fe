// AssetLibrary: finds shared render assets (meshes, materials, textures) by a key, so that scene files
// and copies made by Instantiate can name them. Every asset made through its Create() is listed while
// it lives; the key is its name, or "#<serial>" for an asset whose name another live asset took first.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

template <class T>
class AssetLibrary {
 public:
  /// Lists an asset under its name (unless a live asset holds the name) and its serial.
  static void Add(const std::shared_ptr<T>& asset) {
    Prune();
    auto& named = Names()[asset->Name()];
    if (named.expired()) named = asset;
    Serials()[asset->Serial()] = asset;
  }
  /// The live asset with this key, or nullptr.
  static std::shared_ptr<T> Find(std::string_view key) {
    if (key.size() > 1 && key.front() == '#') {
      uint64_t serial = 0;
      for (char c : key.substr(1)) {
        if (c < '0' || c > '9') return nullptr;
        serial = serial * 10 + static_cast<uint64_t>(c - '0');
      }
      auto it = Serials().find(serial);
      return it == Serials().end() ? nullptr : it->second.lock();
    }
    auto it = Names().find(key);
    return it == Names().end() ? nullptr : it->second.lock();
  }
  /// The live assets found by name, in name order.
  static std::vector<std::shared_ptr<T>> Named() {
    std::vector<std::shared_ptr<T>> named;
    for (const auto& [name, asset] : Names())
      if (std::shared_ptr<T> live = asset.lock()) named.push_back(std::move(live));
    return named;
  }
  /// The key that finds this asset again; empty for none.
  static std::string KeyOf(const T* asset) {
    if (!asset) return {};
    auto it = Names().find(asset->Name());
    if (it != Names().end() && it->second.lock().get() == asset) return asset->Name();
    // Appended rather than "#" + ..., which GCC 12 misreads as an overlapping copy (-Wrestrict).
    std::string key = "#";
    key += std::to_string(asset->Serial());
    return key;
  }

 private:
  static std::map<std::string, std::weak_ptr<T>, std::less<>>& Names() {
    static std::map<std::string, std::weak_ptr<T>, std::less<>> names;
    return names;
  }
  static std::map<uint64_t, std::weak_ptr<T>>& Serials() {
    static std::map<uint64_t, std::weak_ptr<T>> serials;
    return serials;
  }
  // Drops expired entries now and then, so that a long run that makes and drops assets stays small.
  static void Prune() {
    static int calls = 0;
    if (++calls % 256 != 0) return;
    std::erase_if(Serials(), [](const auto& entry) { return entry.second.expired(); });
    std::erase_if(Names(), [](const auto& entry) { return entry.second.expired(); });
  }
};

/// Declares a scene setting that names an asset (a mesh, a material, a texture) by its key, found
/// through T::Find:
/// `DeclareAssetField(f, "material", sharedMaterial, &Owner())`. An unknown name leaves the field
/// empty and logs a warning naming the key and the object.
template <class T, class F, class Warn>
void DeclareAssetField(F& f, std::string_view name, std::shared_ptr<T>& member, Warn warnUnknown) {
  f.Property(
      name, [&member] { return AssetLibrary<T>::KeyOf(member.get()); },
      [&member, warnUnknown](const std::string& key) {
        member = key.empty() ? nullptr : T::Find(key);
        if (!key.empty() && !member) warnUnknown(key);
      });
}

/// The same for a list of assets: the setting is a list of keys. An unknown or empty key is left out
/// of the list (a hole would draw as the missing-material pink) and an unknown one logs a warning.
template <class T, class F, class Warn>
void DeclareAssetListField(F& f, std::string_view name, std::vector<std::shared_ptr<T>>& members, Warn warnUnknown) {
  f.Property(
      name,
      [&members] {
        std::vector<std::string> keys;
        keys.reserve(members.size());
        for (const std::shared_ptr<T>& member : members) keys.push_back(AssetLibrary<T>::KeyOf(member.get()));
        return keys;
      },
      [&members, warnUnknown](const std::vector<std::string>& keys) {
        members.clear();
        for (const std::string& key : keys) {
          if (key.empty()) continue;
          if (std::shared_ptr<T> asset = T::Find(key)) {
            members.push_back(std::move(asset));
          } else {
            warnUnknown(key);
          }
        }
      });
}

}  // namespace engine
