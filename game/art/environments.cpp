/*
 * Reads the sky definitions from the content folder, turns each into an environment look with its
 * own sky material, and makes the shared art assets ahead of play. LoadSkies passes the file's
 * text through ReadSkies, which either accepts the whole list or returns its faults. The accepted
 * looks replace one list held for the whole program, which EnvironmentLooks hands out; it is empty
 * until a load succeeds.
 */
#include "game/art/environments.h"

#include <set>

#include "engine/content/json_fields.h"
#include "game/art/bonus_tiles.h"
#include "game/art/brick_wall.h"
#include "game/art/enemy_skins.h"
#include "game/art/gate.h"
#include "game/art/humanoid.h"
#include "game/art/pickups.h"
#include "game/art/track.h"

using namespace engine;

namespace art {
namespace {

struct SkiesFile {
  std::vector<SkyDefinition> skies;

  template <class F>
  void DeclareFields(F& f) {
    f("skies", skies);
  }
};

std::vector<EnvironmentLook>& LoadedLooks() {
  static std::vector<EnvironmentLook> looks;
  return looks;
}

// The material's "Sky." prefix is the form in which levels name a sky. The fog colour stays on the
// look and is not set on the material.
EnvironmentLook MakeLook(const SkyDefinition& definition) {
  EnvironmentLook look;
  look.name = definition.name;
  look.sky = Material::Create("Sky." + definition.name, Shading::Sky);
  look.sky->SetColor("_TopColor", definition.top);
  look.sky->SetColor("_HorizonColor", definition.horizon);
  look.sky->SetColor("_BottomColor", definition.bottom);
  look.sky->SetFloat("_Exponent", definition.exponent);
  look.sky->SetFloat("_SunSize", definition.sunSize);
  look.fogColor = definition.fogColor;
  return look;
}

}  // namespace

Result<std::vector<SkyDefinition>> ReadSkies(std::string_view text) {
  using R = Result<std::vector<SkyDefinition>>;
  SkiesFile file;
  const ReadReport report = ReadContentJsonText(text, file);
  std::string faults;
  // Faults are gathered, one per line and each prefixed with the file's name, so one run reports
  // them together.
  auto fault = [&faults](const std::string& message) {
    faults += (faults.empty() ? "" : "\n") + std::string(kSkiesFile) + ": " + message;
  };
  for (const std::string& problem : report.problems) fault(problem);
  // Text that did not parse also leaves the list empty; the check on parsed keeps this message
  // from piling onto the parse problem.
  if (report.parsed && file.skies.empty()) fault("expected {\"skies\": [...]} with at least one sky");
  std::set<std::string> names;
  for (size_t i = 0; i < file.skies.size(); ++i) {
    const std::string& name = file.skies[i].name;
    const std::string where = "skies[" + std::to_string(i) + "].name: ";
    if (name.empty()) {
      fault(where + "expected the sky's name (a level names it \"Sky.<name>\")");
    } else if (!names.insert(name).second) {
      fault(where + "\"" + name + "\" is the name of an earlier sky too");
    }
  }
  if (!faults.empty()) return R::Fail(faults);
  return R::Ok(std::move(file.skies));
}

Status LoadSkies(const ContentFolder& folder) {
  const Result<std::string> text = folder.ReadText(kSkiesFile);
  if (!text) return Status::Fail(std::string(kSkiesFile) + ": cannot read the skies: " + text.Error());
  auto skies = ReadSkies(text.Value());
  // Returning here, before the list is touched, leaves the earlier looks in place when the new
  // file is faulty.
  if (!skies) return Status::Fail(skies.Error());
  std::vector<EnvironmentLook>& looks = LoadedLooks();
  // The old materials go first, so that the new ones take their names.
  looks.clear();
  for (const SkyDefinition& sky : skies.Value()) looks.push_back(MakeLook(sky));
  return Status::Ok();
}

// This is the live list, not a copy: a later successful load clears and refills it, so references
// to its elements must not be kept across one.
const std::vector<EnvironmentLook>& EnvironmentLooks() { return LoadedLooks(); }

void RegisterArtAssets() {
  // Each of these makes its assets on first use and keeps them for the run.
  TrackMaterial();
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
  // The runners', enemies' and boss's bodies: a level start (or the first enemy of a skin) would
  // otherwise build them in its frame.
  for (const HumanoidLook& look :
       {HumanoidLook::RunnerA(), HumanoidLook::RunnerB(), HumanoidLook::Enemy(), HumanoidLook::Boss()})
    PrepareHumanoidLook(look);
  // The skins are listed by hand; a new one has to be added here to be prepared early.
  for (const EnemySkin skin :
       {EnemySkin::Brawler, EnemySkin::Bandit, EnemySkin::Knight, EnemySkin::Pirate, EnemySkin::Punk})
    PrepareHumanoidLook(LookOfSkin(skin));
  // None is left out because it has no mesh to make.
  for (const EnemyWeapon weapon : {EnemyWeapon::Club, EnemyWeapon::Sword, EnemyWeapon::Axe}) WeaponMesh(weapon);
}

}  // namespace art
