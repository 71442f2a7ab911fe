#include "engine/render/render_settings.h"

namespace engine {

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
