// A level's look (sky, fog, ambient light) left in the render settings is gone after the process reset.
#include "engine/render/render_settings.h"

#include <gtest/gtest.h>

#include "engine/core/process_state.h"

using namespace engine;

namespace {

TEST(RenderSettingsTest, TheProcessResetBringsBackTheFreshLook) {
  // RenderSettings is reached through static members, so values written by a test that ran earlier
  // in the same process would still be there. This first reset gives a known start.
  ResetProcessState();
  RenderSettings::skybox = Material::Create("Test.Sky", Shading::Sky);
  RenderSettings::fog = true;
  RenderSettings::fogColor = {0, 0, 1, 1};
  RenderSettings::fogMode = FogMode::ExponentialSquared;
  RenderSettings::fogStartDistance = 1;
  RenderSettings::fogEndDistance = 2;
  RenderSettings::fogDensity = 0.5f;
  RenderSettings::ambientLight = {1, 1, 1, 1};

  ResetProcessState();

  // Each value written above differs from the one expected here, so a field the reset leaves out
  // fails on its own line: the start distance, for example, must go from 1 back to 20.
  EXPECT_EQ(RenderSettings::skybox, nullptr);
  EXPECT_FALSE(RenderSettings::fog);
  EXPECT_EQ(RenderSettings::fogColor, Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(RenderSettings::fogMode, FogMode::Linear);
  EXPECT_EQ(RenderSettings::fogStartDistance, 20);
  EXPECT_EQ(RenderSettings::fogEndDistance, 150);
  EXPECT_EQ(RenderSettings::fogDensity, 0.01f);
  EXPECT_EQ(RenderSettings::ambientLight, Color(0.45f, 0.45f, 0.5f, 1));
}

}  // namespace
