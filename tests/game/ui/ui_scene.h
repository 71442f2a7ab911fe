// Screens for the UI tests, written as a designer writes them in a scene file.
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "engine/anim/anim_components.h"
#include "engine/content/content_folder.h"
#include "engine/content/scene_file.h"
#include "engine/core/runtime.h"
#include "engine/ui/ui_components.h"
#include "game/game_components.h"

namespace ui_scene {

/// Builds a scene from file text into `runtime`; every component wakes once the text is built.
inline engine::Scene& Load(engine::Runtime& runtime, std::string_view text) {
  engine::RegisterUiComponents();
  engine::RegisterAnimComponents();
  RegisterGameComponents();
  engine::Scene& scene = runtime.Scenes().CreateScene("screen");
  const auto faults = engine::LoadSceneText(scene, engine::ContentFolder("."), "screen.json", text);
  EXPECT_TRUE(faults.empty()) << faults.front();
  return scene;
}

/// The first component of class T on the object at `path`.
template <class T>
T& Get(engine::Runtime& runtime, std::string_view path) {
  engine::SceneObject* object = runtime.Find(path);
  EXPECT_NE(object, nullptr) << path;
  T* component = object ? object->GetComponent<T>() : nullptr;
  EXPECT_NE(component, nullptr) << path;
  return *component;
}

}  // namespace ui_scene
