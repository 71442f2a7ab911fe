// Runner scenes for the player tests: small level texts that place the game's own character and
// player prefabs from the content folder, on a runtime that runs one physics step per frame.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/content/content_folder.h"
#include "engine/content/scene_file.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "game/shipped_game.h"
#include "tests/game/physics_scene.h"
#include "tests/support/test_runtime.h"

namespace runner_scene {

/// A holder with both player looks, as the player prefab has them: RunnerA shown, RunnerB hidden.
inline constexpr const char* kCharacters = R"({"objects": [
  {"name": "Characters", "components": {"CharactersPlayerController": {"charactersList": ["Characters/RunnerA", "Characters/RunnerB"]}},
   "children": [
     {"prefab": "prefabs/characters/runner_a.json"},
     {"prefab": "prefabs/characters/runner_b.json", "active": false}
   ]}
]})";

class RunnerScene : public game_test::PhysicsScene {
 public:
  /// Builds the text into the active scene; every fault of the file fails the test.
  void Load(std::string_view text) {
    RegisterShippedGame();
    const auto faults =
        engine::LoadSceneText(runtime.Scenes().ActiveScene(),
                              engine::ContentFolder(testing_support::ShippedContentDir()), "level.json", text);
    for (const std::string& fault : faults) ADD_FAILURE() << fault;
  }

  /// The first component of class T on the object at `path` (inactive objects included).
  template <class T>
  T& Get(std::string_view path) {
    engine::SceneObject* object = Find(path);
    T* component = object ? object->GetComponent<T>() : nullptr;
    if (!component) {
      std::fprintf(stderr, "runner_scene: no %s at %.*s\n", typeid(T).name(), static_cast<int>(path.size()),
                   path.data());
      std::abort();
    }
    return *component;
  }

  /// An object by path from the top of the scene, active or not.
  engine::SceneObject* Find(std::string_view path) {
    const size_t slash = path.find('/');
    const std::string_view top = path.substr(0, slash);
    for (const auto& object : runtime.Objects()) {
      if (object->Name() != top || object->GetTransform().Parent()) continue;
      if (slash == std::string_view::npos) return object.get();
      if (engine::Transform* found = object->GetTransform().Find(path.substr(slash + 1))) return &found->Owner();
    }
    return nullptr;
  }
};

}  // namespace runner_scene
