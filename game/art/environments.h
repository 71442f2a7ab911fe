// The level looks: the skies (content/skies.json), each a sky material "Sky.<name>" with the fog colour
// that suits it, and the named art assets that scene files can refer to ("Sky.Day", "Track", "Brick",
// "Gem", ...).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/content/content_folder.h"
#include "engine/core/math.h"
#include "engine/core/result.h"
#include "engine/render/material.h"

namespace art {

/// The skies file inside the content folder.
inline constexpr const char* kSkiesFile = "skies.json";

/// One sky as content/skies.json writes it: a vertical gradient from the bottom colour through the
/// horizon to the top, with a sun disc, and the fog colour that blends the track into it.
struct SkyDefinition {
  std::string name;
  engine::Color top{0.2f, 0.5f, 1};
  engine::Color horizon{0.75f, 0.9f, 1};
  engine::Color bottom{0.55f, 0.8f, 0.95f};
  /// The power of the height above the horizon that blends towards the top (below 1: the top colour
  /// comes sooner, leaving a narrow horizon band).
  float exponent = 0.55f;
  /// The sun disc's radius in degrees (0: no sun), where the level's light comes from.
  float sunSize = 3.5f;
  engine::Color fogColor{0.75f, 0.9f, 1};

  template <class F>
  void DeclareFields(F& f) {
    f("name", name);
    f("top", top);
    f("horizon", horizon);
    f("bottom", bottom);
    f("exponent", exponent);
    f("sunSize", sunSize);
    f("fogColor", fogColor);
  }
};

struct EnvironmentLook {
  std::string name;
  /// A Shading::Sky material named "Sky.<name>".
  std::shared_ptr<engine::Material> sky;
  engine::Color fogColor;
};

/// The skies of `text` (the skies file's JSON), or the faults of the text, each naming the file and
/// the place in it: not JSON, a member no sky has, a sky without a name, a name given twice.
engine::Result<std::vector<SkyDefinition>> ReadSkies(std::string_view text);
/// Reads the content folder's skies file and makes its sky materials, kept for the run (replacing
/// those of an earlier load), so that scene files can name them. On a fault the skies stay as they were.
engine::Status LoadSkies(const engine::ContentFolder& folder);
/// The skies loaded last, in the file's order; empty before the first load.
const std::vector<EnvironmentLook>& EnvironmentLooks();
/// Makes (once) and keeps alive the named materials and meshes of the game's art, so that scene files
/// can name them: "Track", "Gate.Frame", "Gate.Positive", "Gate.Negative", "Brick", "Brick.Light",
/// "Gem", "Coin" and the meshes "Gem" and "Coin"; and the bodies of every runner, enemy skin and weapon.
/// The skies come from content: LoadSkies.
void RegisterArtAssets();

}  // namespace art
