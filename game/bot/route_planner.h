// RoutePlanner: the bot's choice of where to run. Given what lies ahead on the track (gates with their
// shown numbers, walls, bars, flames, enemies, gems, jump pads and gaps) and the runner's legs, it
// tries the paths across the next rows of objects and picks the one that keeps the runner alive with
// the longest legs, taking gems only where they cost nothing. A gap is crossed in a pad's arc or not
// at all.
#pragma once

#include <cstddef>
#include <vector>

namespace bot {

/// What a thing on the track is, as a player tells it apart by its looks.
enum class SeenKind { Gate, Wall, Bar, Flame, Enemy, Gem, Pad, Gap };

/// One thing ahead, seen from the runner's view: its place on the track and its width.
struct SeenObject {
  SeenKind kind = SeenKind::Gem;
  float x = 0;
  float z = 0;
  /// Half of the width that touches the runner, in world units.
  float halfWidth = 0.5f;
  /// A gate: the number it shows (+5 is 25 % more legs); other kinds ignore it.
  int shownNumber = 0;
  /// A gap: how far it runs on from z, its near edge; things met at one z have none.
  float length = 0;
};

/// The runner as the player sees it.
struct RunnerView {
  float x = 0;
  float z = 0;
  /// Legs coefficient: 0 at the start of a level, 1 for legs twice as long.
  float legs = 0;
  /// Where the jump under way comes down; at or behind z when the runner is on the ground.
  float landingZ = -1e9f;
};

/// How far the runner may steer sideways and how the game's objects treat it.
struct PlannerSettings {
  float leftEdge = -2.4f;
  float rightEdge = 2.4f;
  float runnerRadius = 0.3f;
  /// Extra room kept from hurting things (the runner's steering is not exact).
  float safetyMargin = 0.2f;
  /// Only rows within this many units ahead are planned.
  float horizon = 32;
  /// Rows planned at once (the paths tried grow as lanes to this power).
  int depth = 5;
  /// Sideways units the runner can cover per unit it runs forward, with room to settle.
  float steerPerForward = 1.0f;
  /// A hit kills when the legs minus its damage are at or below this.
  float deathLimit = -0.1f;
  /// Legs an enemy needs to be kicked instead of punching.
  float legsToKickEnemy = 0.25f;
  /// How far past a pad its arc comes down.
  float padLanding = 10;
  /// The arc is above every thing on the track (gates 2.4 high included) from this far past its
  /// take-off to this far before its landing.
  float arcClearance = 3;
  /// Room kept between a gap's far edge and a landing meant to clear it.
  float landingMargin = 0.5f;
};

/// The damage the game's hazards deal to the legs.
float DamageOf(SeenKind kind);

/// Sorts the objects ahead into rows met at about the same z (nearest first); a row holds what the
/// runner must decide on together.
std::vector<std::vector<SeenObject>> RowsAhead(const RunnerView& runner, const std::vector<SeenObject>& seen,
                                               const PlannerSettings& settings = {});

/// How many rows RowsAhead() would sort the objects into, without sorting the objects themselves.
size_t RowCount(const RunnerView& runner, const std::vector<SeenObject>& seen, const PlannerSettings& settings = {});

/// The world x to steer to for the nearest row ahead; the runner's own x when nothing lies ahead.
float PlanTargetX(const RunnerView& runner, const std::vector<SeenObject>& seen, const PlannerSettings& settings = {});

namespace detail {
/// PlanTargetX trying every path, none ruled out by what it could still score: the answer the
/// quicker search must give, for tests.
float PlanTargetXTryingEveryPath(const RunnerView& runner, const std::vector<SeenObject>& seen,
                                 const PlannerSettings& settings = {});
}  // namespace detail

}  // namespace bot
