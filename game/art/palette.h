// The game's colours: bright, saturated and readable on a small screen.
#pragma once

#include "engine/core/math.h"

namespace art::palette {

using engine::Color;

// Channels are fractions from 0 to 1, so a green of 0.80 is about 204 out of 255.
inline constexpr Color kSkin{1.00f, 0.80f, 0.64f};
inline constexpr Color kSkinDark{0.72f, 0.50f, 0.36f};
inline constexpr Color kOrange{1.00f, 0.52f, 0.10f};
inline constexpr Color kRed{0.92f, 0.16f, 0.20f};
inline constexpr Color kNavy{0.14f, 0.24f, 0.62f};
inline constexpr Color kBlue{0.18f, 0.52f, 1.00f};
inline constexpr Color kMint{0.16f, 0.86f, 0.72f};
// The magnet zone's material takes only the red, green and blue from here and sets its own alpha
// of 0.35.
inline constexpr Color kPurple{0.56f, 0.28f, 0.90f};
inline constexpr Color kPink{1.00f, 0.42f, 0.66f};
inline constexpr Color kYellow{1.00f, 0.86f, 0.16f};
// Colours the coin's wide disc; the paler middle has its own literal in CoinMesh, so a new shade
// here needs that one matched by hand.
inline constexpr Color kGold{1.00f, 0.76f, 0.12f};
inline constexpr Color kGreen{0.30f, 0.82f, 0.30f};
inline constexpr Color kWhite{0.97f, 0.97f, 0.97f};
inline constexpr Color kCharcoal{0.20f, 0.20f, 0.24f};
inline constexpr Color kHairBrown{0.36f, 0.22f, 0.12f};
inline constexpr Color kHairBlond{1.00f, 0.84f, 0.40f};
inline constexpr Color kBrick{0.80f, 0.33f, 0.22f};
inline constexpr Color kBrickLight{0.90f, 0.46f, 0.30f};
inline constexpr Color kTrackLight{0.96f, 0.93f, 0.88f};
inline constexpr Color kTrackDark{0.86f, 0.83f, 0.80f};

}  // namespace art::palette
