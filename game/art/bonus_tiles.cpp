/*
 * Builds the bonus row's lit materials once, from a table of names and colours, and hands out the
 * same list on every call.
 */
#include "game/art/bonus_tiles.h"

#include <string>
#include <utility>

#include "game/art/palette.h"

using namespace engine;

namespace art {

const std::vector<std::shared_ptr<Material>>& BonusTileMaterials() {
  static const std::vector<std::shared_ptr<Material>> materials = [] {
    // The order here is the order of the returned list, so moving an entry shifts the index of
    // others.
    const std::pair<const char*, Color> colours[] = {
        {"Purple", palette::kPurple}, {"Blue", palette::kBlue},   {"Sky", {0.30f, 0.74f, 1.00f}},
        {"Mint", palette::kMint},     {"Green", palette::kGreen}, {"Lime", {0.66f, 0.88f, 0.20f}},
        {"Yellow", palette::kYellow}, {"Gold", palette::kGold},   {"Orange", palette::kOrange},
        {"Red", palette::kRed},
    };
    std::vector<std::shared_ptr<Material>> made;
    for (const auto& [name, colour] : colours)
      made.push_back(Material::Create(std::string("BonusTile.") + name, Shading::Lit, colour));
    return made;
  }();
  // The static list outlives every caller, so the reference stays valid.
  return materials;
}

}  // namespace art
