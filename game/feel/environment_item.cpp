/*
 * Writes one look into the static render settings, so whichever item is applied last sets the
 * scene's look.
 */
#include "game/feel/environment_item.h"

#include "engine/render/render_settings.h"

EnvironmentItem& EnvironmentItem::SetSkyBox() {
  if (skyBoxMaterial) engine::RenderSettings::skybox = skyBoxMaterial;
  return *this;
}

EnvironmentItem& EnvironmentItem::SetFogColor() {
  engine::RenderSettings::fogColor = fogColor;
  return *this;
}
