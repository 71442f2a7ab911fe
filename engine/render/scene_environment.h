// SceneEnvironment: the render settings a scene starts with (sky, fog, ambient light), written into
// RenderSettings when the component is enabled, so that a scene file can set them.
#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/render/asset_library.h"
#include "engine/render/render_settings.h"

namespace engine {

/// "Sky.Day, Sky.Dusk": the names of the live sky materials in name order, for the message about a
/// sky name that names none; "none" when there is no sky.
std::string SkyMaterialNames();
/// The warning for a sky setting that names no sky: the name, and the skies there are.
std::string UnknownSkyText(std::string_view setting, std::string_view key);

class SceneEnvironment : public Component {
 public:
  std::shared_ptr<Material> skybox;
  bool fog = false;
  Color fogColor{0.5f, 0.5f, 0.5f, 1};
  FogMode fogMode = FogMode::Linear;
  float fogStartDistance = 20;
  float fogEndDistance = 150;
  float fogDensity = 0.01f;
  Color ambientLight{0.45f, 0.45f, 0.5f, 1};

  /// Writes the settings into RenderSettings (also done when enabled).
  void Apply() const;

  template <class F>
  void DeclareFields(F& f) {
    DeclareAssetField(f, "skybox", skybox, [this](const std::string& key) { WarnUnknownSky(key); });
    f("fog", fog);
    f("fogColor", fogColor);
    f("fogMode", fogMode);
    f("fogStartDistance", fogStartDistance);
    f("fogEndDistance", fogEndDistance);
    f("fogDensity", fogDensity);
    f("ambientLight", ambientLight);
  }

 protected:
  void OnEnable() override { Apply(); }

 private:
  void WarnUnknownSky(const std::string& key) const;
};

}  // namespace engine
