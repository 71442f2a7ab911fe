// EnvironmentItem: one look of a level: the sky material and the fog colour that suits it.
#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/render/asset_library.h"
#include "engine/render/material.h"
#include "engine/render/scene_environment.h"

class EnvironmentItem : public engine::Component {
 public:
  /// The scene's sky while this look is on; none keeps the sky there is.
  std::shared_ptr<engine::Material> skyBoxMaterial;
  engine::Color fogColor{0.5f, 0.5f, 0.5f, 1};

  /// Puts on the whole look: the sky (when set), then the fog colour.
  void SetEnvironmentItemAll() { SetSkyBox().SetFogColor(); }
  /// Makes skyBoxMaterial the scene's sky when it is set.
  EnvironmentItem& SetSkyBox();
  EnvironmentItem& SetFogColor();

  template <class F>
  void DeclareFields(F& f) {
    engine::DeclareAssetField(f, "skyBoxMaterial", skyBoxMaterial, [this](const std::string& key) {
      engine::Log::Warning(engine::UnknownSkyText("EnvironmentItem.skyBoxMaterial", key), &Owner());
    });
    f("fogColor", fogColor);
  }
};
