// NamedAssets: the live animation assets (clips, state graphs) by name, so that scene files can name
// them. An asset is listed while it lives; a name stays with the first live asset that took it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine::detail {

template <class T>
class NamedAssets {
 public:
  /// Lists the asset under its name unless a live asset already holds that name.
  static void Add(const std::shared_ptr<T>& asset) {
    std::weak_ptr<T>& slot = Names()[asset->Name()];
    if (slot.expired()) slot = asset;
  }
  /// The live asset with this name, or nullptr.
  static std::shared_ptr<T> Find(std::string_view name) {
    auto it = Names().find(name);
    return it == Names().end() ? nullptr : it->second.lock();
  }

 private:
  static std::map<std::string, std::weak_ptr<T>, std::less<>>& Names() {
    static std::map<std::string, std::weak_ptr<T>, std::less<>> names;
    return names;
  }
};

}  // namespace engine::detail
