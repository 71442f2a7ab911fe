// The course's culling: objects the runner has left 20 behind are switched off in the order it
// passed them, one with a part still ahead waits for that part, one with a screen of its own stays,
// and nothing is switched off before the runner comes by.
#include "game/track/course_culling.h"

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "tests/game/player/runner_scene.h"

using namespace engine;

namespace {

constexpr const char* kCourse = R"({"objects": [
  {"name": "Runner"},
  {"name": "Course", "components": {"CourseCulling": {"runner": "Runner"}}, "children": [
    {"prefab": "prefabs/track/spinning_bar.json", "name": "Bar", "position": [0, 0, 10]},
    {"prefab": "prefabs/track/brick_wall.json", "name": "Wall", "position": [0, 0, 30]},
    {"prefab": "prefabs/track/hazard_hint.json", "name": "Hint", "position": [0, 0, 5]},
    {"prefab": "prefabs/track/gem.json", "name": "Gem", "position": [1.5, 0, 60]}
  ]}
]})";

TEST(CourseCullingTest, PassedObjectsAreSwitchedOffOnceEveryPartIsFarEnoughBehind) {
  runner_scene::RunnerScene scene;
  scene.Load(kCourse);
  Transform& runner = scene.Find("Runner")->GetTransform();
  const auto& culling = scene.Get<CourseCulling>("Course");
  auto on = [&](const char* path) { return scene.Find(path)->ActiveInHierarchy(); };
  scene.Steps(2);
  ASSERT_TRUE(on("Course/Bar") && on("Course/Wall") && on("Course/Hint") && on("Course/Gem"));

  runner.SetPosition({0, 0, 29.9f});  // the bar's hub 19.9 behind
  scene.Steps(1);
  EXPECT_TRUE(on("Course/Bar")) << "not yet far enough behind";
  runner.SetPosition({0, 0, 34});  // its arms, however they turn, 20 behind
  scene.Steps(1);
  EXPECT_FALSE(on("Course/Bar"));
  EXPECT_TRUE(on("Course/Hint")) << "its line is on the screen, not on the track";
  EXPECT_TRUE(on("Course/Wall") && on("Course/Gem"));

  // A brick thrown ahead of the runner keeps its wall on.
  Transform& brick = scene.Find("Course/Wall/Bricks/Brick 2.1")->GetTransform();
  brick.SetPosition({0, 0.2f, 45});
  runner.SetPosition({0, 0, 55});
  scene.Steps(1);
  EXPECT_TRUE(on("Course/Wall")) << "a brick lies 10 ahead of the limit";
  brick.SetPosition({0, 0.2f, 34});
  scene.Steps(1);
  EXPECT_FALSE(on("Course/Wall"));
  EXPECT_TRUE(on("Course/Gem"));
  EXPECT_EQ(culling.CulledCount(), 2);

  runner.SetPosition({0, 0, 200});
  scene.Steps(1);
  EXPECT_FALSE(on("Course/Gem"));
  EXPECT_TRUE(on("Course/Hint"));
  EXPECT_EQ(culling.CulledCount(), 3);
}

}  // namespace
