// The level looks: which look a level number gets, with repeats and wrap-around, and what a look
// changes in the render settings.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/render/material.h"
#include "engine/render/render_settings.h"
#include "game/feel/environment_controller.h"
#include "game/feel/environment_item.h"
#include "tests/game/game_fixture.h"

using namespace engine;

namespace {

// Three looks are built, each with its own sky and fog colour, and the controller is asked for
// them by level number or by index. Both calls divide by the repeat count and wrap by the list
// length, but only the call by number clamps the result into the list. The outcome is read from
// the static RenderSettings, mostly through ShownLook, which maps sky and fog back to an item.
class EnvironmentTest : public ::testing::Test, FreshGameState {
 protected:
  EnvironmentTest() {
    SceneObject& root = runtime.CreateObject("Environment");
    for (int i = 0; i < 3; ++i) {
      EnvironmentItem& item = runtime.CreateObject("Look " + std::to_string(i)).AddComponent<EnvironmentItem>();
      skies.push_back(Material::Create("Test.Sky." + std::to_string(i), Shading::Sky));
      // The test keeps its own list of skies, so it can still compare against one after an item's
      // material has been cleared.
      item.skyBoxMaterial = skies.back();
      item.fogColor = Color(0.1f * static_cast<float>(i + 1), 0, 0, 1);
      items.push_back(&item);
    }
    controller = &root.AddComponent<EnvironmentController>();
    for (EnvironmentItem* item : items) controller->environmentItemsList.emplace_back(item);
  }

  /// The look now on: the index of the item whose sky and fog the render settings show, or -1.
  int ShownLook() const {
    // Sky and fog must both match the same item, so a look applied by half gives -1.
    for (size_t i = 0; i < items.size(); ++i)
      if (RenderSettings::skybox == skies[i] && RenderSettings::fogColor == items[i]->fogColor)
        return static_cast<int>(i);
    return -1;
  }

  Runtime runtime;
  std::vector<std::shared_ptr<Material>> skies;
  std::vector<EnvironmentItem*> items;
  EnvironmentController* controller = nullptr;
};

TEST_F(EnvironmentTest, LevelNumbersPickLooksInTurnWithRepeats) {
  struct Case {
    int repeating;
    std::vector<int> looks;  // for zero-based level numbers 0, 1, 2, ...
  };
  const Case cases[] = {
      {1, {0, 1, 2, 0, 1, 2, 0}}, {2, {0, 0, 1, 1, 2, 2, 0, 0}}, {3, {0, 0, 0, 1, 1, 1, 2, 2, 2, 0}},
      {0, {0, 1, 2, 0}},  // below 1 counts as 1 rather than dividing by zero
      {-4, {0, 1, 2, 0}},
  };
  // With a repeat of 2, number 5 gives 5 / 2 = 2, look 2, and number 6 gives 3, which wraps to
  // look 0.
  for (const Case& c : cases) {
    controller->countOfRepeating = c.repeating;
    for (size_t number = 0; number < c.looks.size(); ++number) {
      controller->CallSetEnvironmentByNumber(static_cast<int>(number));
      EXPECT_EQ(ShownLook(), c.looks[number]) << "repeat " << c.repeating << ", level number " << number;
    }
  }
}

TEST_F(EnvironmentTest, NegativeNumbersGetTheFirstLook) {
  for (int number : {-1, -2, -5, -100}) {
    // Moves away from look 0 first; otherwise a call that did nothing would pass as well.
    controller->CallSetEnvironmentByNumber(2);
    controller->CallSetEnvironmentByNumber(number);
    EXPECT_EQ(ShownLook(), 0) << number;
  }
  EXPECT_EQ(controller->GetIndexByNumber(-4), -1) << "the remainder keeps the sign of the number";
  EXPECT_EQ(controller->GetClampIndex(-1), 0);
  EXPECT_EQ(controller->GetClampIndex(7), 2);
}

TEST_F(EnvironmentTest, ByIndexIsNotClampedAndIgnoresIndicesOutsideTheList) {
  controller->countOfRepeating = 2;
  // 5 / 2 = 2 lies inside the list. The later -2 / 2 = -1 does not, and without a clamp it is
  // dropped.
  controller->CallSetEnvironmentByIndex(5);
  EXPECT_EQ(ShownLook(), 2);
  controller->CallSetEnvironmentByIndex(-2);  // index -1: nothing changes
  EXPECT_EQ(ShownLook(), 2);
}

TEST_F(EnvironmentTest, ALookWithoutASkyChangesOnlyTheFog) {
  controller->CallSetEnvironmentByNumber(0);
  items[1]->skyBoxMaterial = nullptr;
  // Look 1 now has only a fog colour, so the sky of look 0 must stay. ShownLook would give -1 for
  // this mix, hence the direct checks.
  controller->CallSetEnvironmentByNumber(1);
  EXPECT_EQ(RenderSettings::skybox, skies[0]);
  EXPECT_EQ(RenderSettings::fogColor, items[1]->fogColor);
  items[2]->SetFogColor();
  EXPECT_EQ(RenderSettings::skybox, skies[0]) << "the fog alone leaves the sky";
  items[2]->SetSkyBox();
  EXPECT_EQ(RenderSettings::skybox, skies[2]);
}

TEST_F(EnvironmentTest, WithoutLooksNothingChanges) {
  controller->environmentItemsList.clear();
  // Wrapping by a list length of zero would divide by zero, so the controller has to stop before
  // the remainder.
  controller->CallSetEnvironmentByNumber(3);
  controller->CallSetEnvironmentByIndex(0);
  EXPECT_EQ(RenderSettings::skybox, nullptr);
}

}  // namespace
