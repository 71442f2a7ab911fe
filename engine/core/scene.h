// Scene: one loaded scene (the main scene, a level, or the preserved scene that keeps objects across
// loads). A scene is alive while it is in the SceneManager's loaded list.
#pragma once

#include <string>
#include <vector>

namespace engine {

class Runtime;
class SceneObject;

class Scene {
 public:
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name_; }
  /// Index in the build list, or -1 for scenes made at run time (and the preserved scene).
  int BuildIndex() const { return buildIndex_; }
  /// True from the end of its load until its unload begins.
  bool IsLoaded() const { return loaded_; }
  /// Unique for the run; a later load of the same build index gets a new one.
  int Handle() const { return handle_; }
  /// The runtime that owns the scene's objects.
  Runtime& GetRuntime() const { return runtime_; }
  /// Top-level objects of the scene, in creation order.
  std::vector<SceneObject*> RootObjects() const;

 private:
  friend class SceneManager;
  Scene(Runtime& runtime, std::string name, int buildIndex, int handle)
      : runtime_(runtime), name_(std::move(name)), buildIndex_(buildIndex), handle_(handle) {}

  Runtime& runtime_;
  std::string name_;
  int buildIndex_;
  int handle_;
  bool loaded_ = false;
};

}  // namespace engine
