#include "engine/render/render_settings.h"

#include "engine/core/process_state.h"

namespace engine {

// Defined here rather than inline in the header, so that every program that uses the settings links
// this file, and with it their reset between runs.
std::shared_ptr<Material> RenderSettings::skybox;
bool RenderSettings::fog = false;
Color RenderSettings::fogColor{0.5f, 0.5f, 0.5f, 1};
FogMode RenderSettings::fogMode = FogMode::Linear;
float RenderSettings::fogStartDistance = 20;
float RenderSettings::fogEndDistance = 150;
float RenderSettings::fogDensity = 0.01f;
Color RenderSettings::ambientLight{0.45f, 0.45f, 0.5f, 1};

namespace {
const ProcessStateReset resetSettings(&RenderSettings::Reset);
}  // namespace

void RenderSettings::Reset() {
  skybox = nullptr;
  fog = false;
  fogColor = {0.5f, 0.5f, 0.5f, 1};
  fogMode = FogMode::Linear;
  fogStartDistance = 20;
  fogEndDistance = 150;
  fogDensity = 0.01f;
  ambientLight = {0.45f, 0.45f, 0.5f, 1};
}

}  // namespace engine
