/*
 * Copies one scene's sky, fog and ambient light into the global RenderSettings. Apply overwrites
 * all of them, so a null skybox removes the previous sky. The remaining functions word the warning
 * for an unknown sky name.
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

std::string SkyMaterialNames() {
  std::string names;
  // Materials with other shading are skipped, and the separator goes before a name, so no comma
  // trails the list.
  for (const std::shared_ptr<Material>& material : AssetLibrary<Material>::Named())
    if (material->shading == Shading::Sky) names += (names.empty() ? "" : ", ") + material->Name();
  return names.empty() ? "none" : names;
}

std::string UnknownSkyText(std::string_view setting, std::string_view key) {
  return std::string(setting) + ": no sky named \"" + std::string(key) + "\"; the skies are " + SkyMaterialNames();
}

void SceneEnvironment::WarnUnknownSky(const std::string& key) const {
  Log::Warning(UnknownSkyText("SceneEnvironment.skybox", key), &Owner());
}

}  // namespace engine
