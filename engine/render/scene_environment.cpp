/*
 * Copies a component's sky, fog and ambient values into the static RenderSettings. Every value is
 * overwritten, a null skybox included, so the environment applied last wins; a sky key that finds
 * no material is logged.
 */
#include "engine/render/scene_environment.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace engine {

void SceneEnvironment::Apply() const {
  RenderSettings::skybox = skybox;
  RenderSettings::fog = fog;
  RenderSettings::fogColor = fogColor;
  RenderSettings::fogMode = fogMode;
  RenderSettings::fogStartDistance = fogStartDistance;
  RenderSettings::fogEndDistance = fogEndDistance;
  RenderSettings::fogDensity = fogDensity;
  RenderSettings::ambientLight = ambientLight;
}

void SceneEnvironment::WarnUnknownSky(const std::string& key) const {
  Log::Warning("SceneEnvironment: no material named '" + key + "' for the skybox", &Owner());
}

}  // namespace engine
