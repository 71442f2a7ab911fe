/*
 * Makes the game's shared art exist by name before a scene asks for it, by calling the getters and
 * discarding their results, since the first call does the creating.
 */
#include "game/art/environments.h"

#include "game/art/bonus_tiles.h"
#include "game/art/brick_wall.h"
#include "game/art/gate.h"
#include "game/art/pickups.h"
#include "game/art/track.h"

using namespace engine;

namespace art {
namespace {

EnvironmentLook MakeLook(const std::string& name, Color top, Color horizon, Color bottom, Color fog) {
  EnvironmentLook look;
  look.name = name;
  look.sky = Material::Create("Sky." + name, Shading::Sky);
  look.sky->SetColor("_TopColor", top);
  look.sky->SetColor("_HorizonColor", horizon);
  look.sky->SetColor("_BottomColor", bottom);
  // The gradient's exponent and the sun's size are common to the looks; only the name and colours
  // differ.
  look.sky->SetFloat("_Exponent", 0.55f);
  look.sky->SetFloat("_SunSize", 3.5f);
  look.fogColor = fog;
  return look;
}

}  // namespace

const std::vector<EnvironmentLook>& EnvironmentLooks() {
  // Day's fog equals its horizon, so far objects fade into the sky; the other two stay near
  // theirs.
  static const std::vector<EnvironmentLook> looks = {
      MakeLook("Day", {0.20f, 0.52f, 0.98f}, {0.74f, 0.90f, 1.00f}, {0.55f, 0.80f, 0.95f}, {0.74f, 0.90f, 1.00f}),
      MakeLook("Sunset", {0.36f, 0.30f, 0.78f}, {1.00f, 0.66f, 0.45f}, {0.95f, 0.50f, 0.50f}, {1.00f, 0.70f, 0.55f}),
      MakeLook("Dusk", {0.10f, 0.12f, 0.35f}, {0.55f, 0.42f, 0.75f}, {0.30f, 0.25f, 0.50f}, {0.45f, 0.38f, 0.65f}),
  };
  return looks;
}

void RegisterArtAssets() {
  EnvironmentLooks();
  // Each of these makes its assets on first use and keeps them for the run.
  TrackMaterial();
  // This first call makes the frame and both panel materials together.
  GateFrameMaterial();
  GatePanelMaterial(true);
  GatePanelMaterial(false);
  BrickMesh();
  BrickMaterial(false);
  BrickMaterial(true);
  GemMesh();
  GemMaterial();
  CoinMesh();
  CoinMaterial();
  BonusTileMaterials();
}

}  // namespace art
