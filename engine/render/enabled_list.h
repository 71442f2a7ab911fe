// EnabledList: the components of one class that are enabled on active objects, kept up to date by
// their OnEnable and OnDisable hooks, so that the render system finds what to draw without walking
// every object of the scene.
#pragma once

#include <algorithm>
#include <vector>

namespace engine {

template <class T>
class EnabledList {
 public:
  static void Add(T* component) {
    auto& items = Items();
    if (std::find(items.begin(), items.end(), component) == items.end()) items.push_back(component);
  }
  /// Add() for a component known not to be listed: from its OnEnable, which the runtime calls only
  /// after its OnDisable. Without the search, a level's thousand renderers list in linear time.
  static void AddUnlisted(T* component) { Items().push_back(component); }
  static void Remove(T* component) {
    auto& items = Items();
    auto it = std::find(items.begin(), items.end(), component);
    if (it == items.end()) return;
    *it = items.back();
    items.pop_back();
  }
  /// Every enabled component of the class, of every runtime.
  static const std::vector<T*>& All() { return Items(); }

 private:
  static std::vector<T*>& Items() {
    static std::vector<T*> items;
    return items;
  }
};

}  // namespace engine
