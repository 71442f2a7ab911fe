#include "game/bot/route_planner.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/float_bits.h"

namespace bot {

namespace {

constexpr size_t kCandidates = 7;
using CandidateXs = std::array<float, kCandidates>;

/// Where the runner may run: both lanes, between them, the middle and the track's edges, which pass
/// a wall placed across the middle.
CandidateXs Candidates(const PlannerSettings& settings) {
  return {-1.5f, -0.75f, 0.0f, 0.75f, 1.5f, settings.leftEdge, settings.rightEdge};
}

struct PathState {
  float x = 0;
  float z = 0;
  float legs = 0;
  bool alive = true;
  int gems = 0;
  int punches = 0;
  float steered = 0;
  int rowsSurvived = 0;
  /// Where the jump under way comes down (far behind the runner when it is on its feet).
  float landingZ = -1e9f;
};

/// Whether the runner at `x` meets `object`: a wanted thing (a gem, a gate that helps, a pad to be
/// counted on) must be surely touched (its width less the margin), a hurting one surely missed (its
/// width plus the margin). A gap is met when the runner's middle comes over the hole.
bool Touches(const SeenObject& object, float x, const PlannerSettings& settings) {
  const float apart = std::fabs(object.x - x);
  if (object.kind == SeenKind::Gap) return apart < object.halfWidth + settings.safetyMargin;
  const float reach = object.halfWidth + settings.runnerRadius;
  const bool wanted = object.kind == SeenKind::Gem || object.kind == SeenKind::Pad ||
                      (object.kind == SeenKind::Gate && object.shownNumber >= 0);
  return wanted ? apart < reach - settings.safetyMargin : apart < reach + settings.safetyMargin;
}

/// What touching `object` does to the runner.
void Touch(PathState& state, const SeenObject& object, const PlannerSettings& settings) {
  switch (object.kind) {
    case SeenKind::Gate: state.legs += static_cast<float>(object.shownNumber) * 0.05f; break;
    case SeenKind::Gem: ++state.gems; break;
    case SeenKind::Enemy:
      if (state.legs < settings.legsToKickEnemy) {
        ++state.punches;
        state.legs -= std::fabs(state.legs) * 0.1f;
        if (state.legs - 0.05f <= settings.deathLimit) state.alive = false;
      }
      break;
    case SeenKind::Wall:
    case SeenKind::Bar:
    case SeenKind::Flame:
      // A small margin over the game's limit: the legs the runner shows are rounded by the eye.
      if (state.legs - DamageOf(object.kind) <= settings.deathLimit + 0.02f) state.alive = false;
      state.legs -= DamageOf(object.kind);
      break;
    case SeenKind::Pad:
    case SeenKind::Gap: break;  // they lift or drop the runner: Meet handles them in the row's order
  }
}

/// The runner at `x` meets the row, whose things it touches where `touched` says (one flag a thing),
/// in the row's order.
PathState Meet(PathState state, const std::vector<SeenObject>& row, const char* touched, float x,
               const PlannerSettings& settings) {
  state.steered += std::fabs(x - state.x);
  state.x = x;
  float passed = row.empty() ? state.z : row.back().z;
  for (size_t i = 0; i < row.size(); ++i) {
    const SeenObject& object = row[i];
    if (object.kind == SeenKind::Pad) {
      // Only a pad surely run onto is counted on to lift the runner.
      if (touched[i]) state.landingZ = object.z + settings.padLanding;
      continue;
    }
    if (object.kind == SeenKind::Gap) {
      // The runner falls when its middle comes over the hole; in the air it must come down beyond it.
      const float farEdge = object.z + object.length;
      if (touched[i] && state.landingZ < farEdge + settings.landingMargin) {
        state.alive = false;
        return state;
      }
      // Beside it on the ground, the runner keeps to its side until the far edge.
      if (state.landingZ < farEdge) passed = std::max(passed, farEdge);
      continue;
    }
    if (!touched[i]) continue;
    // High in a pad's arc the runner flies over whatever stands on the track.
    const float takeOff = state.landingZ - settings.padLanding;
    if (object.z > takeOff + settings.arcClearance && object.z < state.landingZ - settings.arcClearance) continue;
    Touch(state, object, settings);
    if (!state.alive) return state;
  }
  state.z = passed;
  ++state.rowsSurvived;
  return state;
}

float Score(const PathState& state) {
  if (!state.alive) return -1e6f + static_cast<float>(state.rowsSurvived) * 1000.0f;
  return state.legs * 100.0f + static_cast<float>(state.gems) * 2.0f - static_cast<float>(state.punches) * 3.0f -
         state.steered * 0.2f;
}

struct Search {
  const std::vector<std::vector<SeenObject>>& rows;
  const CandidateXs& candidates;
  const PlannerSettings& settings;
  /// Rows the paths go through: the nearest, up to the planned depth.
  size_t planned;
  /// For each planned row and each candidate, a flag per thing of the row for whether the runner
  /// there touches it: the same for every path, so worked out once instead of once a path. Row r's
  /// flags for candidate i start at touchedFrom[r] + i * rows[r].size().
  std::vector<char> touched;
  std::vector<size_t> touchedFrom;

  /// What the planned rows from one on can do to a path at most: the legs the gates that help give
  /// and the gems, at whichever x a row is met (a lane or the runner's own x); how far any of it
  /// moves the legs either way, and by what factor punches can grow legs below zero; and the things
  /// met, each a few float steps of the path's arithmetic.
  struct Ahead {
    double gain = 0;
    int gems = 0;
    double swing = 0;
    double growth = 1;
    double things = 0;
  };
  std::vector<Ahead> ahead;
  /// The widest step sideways a path can take in one row.
  double widestStep = 0;
  /// Lanes whose ceiling is below the best score found are not searched. Off, every path is tried:
  /// what the pruned search must agree with.
  bool prune = true;

  Search(const std::vector<std::vector<SeenObject>>& rows_, const CandidateXs& candidates_,
         const PlannerSettings& settings_, float runnerX)
      : rows(rows_),
        candidates(candidates_),
        settings(settings_),
        planned(std::min(rows.size(), static_cast<size_t>(std::max(settings.depth, 0)))) {
    for (size_t row = 0; row < planned; ++row) {
      touchedFrom.push_back(touched.size());
      for (float x : candidates)
        for (const SeenObject& object : rows[row]) touched.push_back(Touches(object, x, settings) ? 1 : 0);
    }
    // A path's x is a lane's, or the runner's where no lane was within reach.
    std::array<float, kCandidates + 1> xs{};
    std::copy(candidates.begin(), candidates.end(), xs.begin());
    xs.back() = runnerX;
    widestStep = static_cast<double>(*std::max_element(xs.begin(), xs.end())) - *std::min_element(xs.begin(), xs.end());
    ahead.resize(planned + 1);
    for (size_t row = planned; row-- > 0;) {
      Ahead here = ahead[row + 1];
      double mostGain = 0;
      int mostGems = 0;
      for (const float x : xs) {
        double gain = 0;
        int gems = 0;
        for (const SeenObject& object : rows[row]) {
          if (!Touches(object, x, settings)) continue;
          if (object.kind == SeenKind::Gate && object.shownNumber > 0) gain += object.shownNumber * 0.05;
          if (object.kind == SeenKind::Gem) ++gems;
        }
        mostGain = std::max(mostGain, gain);
        mostGems = std::max(mostGems, gems);
      }
      here.gain += mostGain;
      here.gems += mostGems;
      here.things += static_cast<double>(rows[row].size());
      for (const SeenObject& object : rows[row]) {
        here.swing += std::fabs(static_cast<double>(object.shownNumber) * 0.05) + DamageOf(object.kind);
        if (object.kind == SeenKind::Enemy) here.growth *= 1.1;
      }
      ahead[row] = here;
    }
  }

  /// A score that no path from `state` over the planned rows from `row` on reaches: the best it could
  /// do alive, with every gain and nothing that hurts, or dead after all the rows. A path whose
  /// ceiling lies below a score already found cannot change the choice, and is not searched.
  double Ceiling(const PathState& state, size_t row) const {
    const Ahead& next = ahead[row];
    const double rowsLeft = static_cast<double>(planned - row);
    const double alive = (static_cast<double>(state.legs) + next.gain) * 100.0 + (state.gems + next.gems) * 2.0 -
                         state.punches * 3.0 - static_cast<double>(state.steered) * 0.2;
    const double dead = -1e6 + (state.rowsSurvived + rowsLeft) * 1000.0;
    // Room for the rounding of the floats the path works in from here: each step is off by less
    // than a ten-millionth of the sizes its values can reach, and a millionth of them is allowed for
    // each of many more steps than a thing, a row and the score take.
    const double sizes = 1 + 100.0 * (std::fabs(static_cast<double>(state.legs)) + next.swing) * next.growth +
                         2.0 * (state.gems + next.gems) + 3.0 * state.punches +
                         0.2 * (static_cast<double>(state.steered) + widestStep * rowsLeft);
    const double steps = 4 * next.things + 2 * rowsLeft + 8;
    const double ceiling = std::max(alive, dead) + 1e-6 * steps * sizes;
    // Near a float's range the score itself may overflow: nothing is ruled out there.
    return ceiling < 1e30 ? ceiling : std::numeric_limits<double>::infinity();
  }

  const char* TouchedAt(size_t row, size_t candidate) const {
    return touched.data() + touchedFrom[row] + candidate * rows[row].size();
  }

  /// A path's state before a row, bit for bit: paths that steer the same lanes in another order
  /// often reach the same state, and the rows after it then score the same.
  struct Reached {
    std::array<uint32_t, 10> bits{};
    // Word by word, inline: a plan compares keys thousands of times.
    friend bool operator==(const Reached& a, const Reached& b) {
      uint32_t differ = 0;
      for (size_t i = 0; i < a.bits.size(); ++i) differ |= a.bits[i] ^ b.bits[i];
      return differ == 0;
    }
  };
  static uint64_t HashOf(const Reached& reached) {
    // The words two by two, each pair through a multiply of its own: the five run side by side
    // rather than one after another, and a final mix spreads them over the low bits the table uses.
    constexpr uint64_t kOdd[5] = {0x9E3779B97F4A7C15ull, 0xC2B2AE3D27D4EB4Full, 0x165667B19E3779F9ull,
                                  0xD6E8FEB86659FD93ull, 0xFF51AFD7ED558CCDull};
    uint64_t hash = 0;
    for (size_t i = 0; i < 5; ++i)
      hash ^= ((static_cast<uint64_t>(reached.bits[2 * i]) << 32) | reached.bits[2 * i + 1]) * kOdd[i];
    hash ^= hash >> 31;
    hash *= 0xBF58476D1CE4E5B9ull;
    return hash ^ (hash >> 29);
  }
  /// The best scores found so far, in one open table: a plan meets thousands of states, and a node
  /// of its own for each would cost more than the scoring.
  struct Known {
    Reached key;
    float best = 0;
    bool filled = false;
  };
  mutable std::vector<Known> known = std::vector<Known>(1024);
  mutable size_t knownCount = 0;

  size_t SlotOf(const Reached& key) const {
    const size_t mask = known.size() - 1;
    size_t i = static_cast<size_t>(HashOf(key)) & mask;
    while (known[i].filled && !(known[i].key == key)) i = (i + 1) & mask;
    return i;
  }
  /// Files the best score from a state not met before, whose search for a slot ended at `slot` when
  /// `knownCount` was `countThen`.
  void Remember(const Reached& key, float best, size_t slot, size_t countThen) const {
    if (2 * (knownCount + 1) > known.size()) {
      // Kept at most half full, so that a search for a state not met ends soon.
      std::vector<Known> old(known.size() * 2);
      old.swap(known);
      for (const Known& entry : old)
        if (entry.filled) known[SlotOf(entry.key)] = entry;
      slot = SlotOf(key);
    } else if (knownCount != countThen) {
      slot = SlotOf(key);  // the rows after it filed states of their own, maybe in that very slot
    }
    ++knownCount;
    known[slot] = {key, best, true};
  }

  static Reached Of(const PathState& state, size_t row) {
    return {{static_cast<uint32_t>(row), engine::FloatBits(state.x), engine::FloatBits(state.z),
             engine::FloatBits(state.legs), state.alive ? 1u : 0u, static_cast<uint32_t>(state.gems),
             static_cast<uint32_t>(state.punches), engine::FloatBits(state.steered),
             static_cast<uint32_t>(state.rowsSurvived), engine::FloatBits(state.landingZ)}};
  }

  /// The best score reachable from `state` over the planned rows from `row` on.
  float BestAfter(const PathState& state, size_t row) const {
    if (row >= planned || !state.alive) return Score(state);
    const Reached key = Of(state, row);
    const size_t slot = SlotOf(key);
    if (known[slot].filled) return known[slot].best;
    const size_t countThen = knownCount;
    float ignored = 0;
    const float best = Best(state, row, ignored);
    Remember(key, best, slot, countThen);
    return best;
  }

  /// The best score reachable from `state` over the planned rows from `row` on, and the x taken at
  /// `row`: the first lane in order among those that score best.
  float Best(const PathState& state, size_t row, float& firstX) const {
    if (row >= planned || !state.alive) return Score(state);
    float best = -1e9f;
    const std::vector<SeenObject>& things = rows[row];
    const float room = std::max(0.0f, things.front().z - state.z) * settings.steerPerForward + 0.05f;
    if (row + 1 == planned) {
      // The last row: each lane's score is the row's outcome there.
      for (size_t i = 0; i < candidates.size(); ++i) {
        const float x = candidates[i];
        if (std::fabs(x - state.x) > room) continue;
        const float score = Score(Meet(state, things, TouchedAt(row, i), x, settings));
        if (score > best) {
          best = score;
          firstX = x;
        }
      }
    } else {
      // The lanes in reach are searched from the highest ceiling down, so that the best score
      // comes early and rules the most out; a tie goes to the lane first in order.
      std::array<PathState, kCandidates> after;
      std::array<double, kCandidates> ceiling{};
      std::array<size_t, kCandidates> order{};
      size_t reachable = 0;
      for (size_t i = 0; i < candidates.size(); ++i) {
        if (std::fabs(candidates[i] - state.x) > room) continue;
        after[i] = Meet(state, things, TouchedAt(row, i), candidates[i], settings);
        // A dead path's score is known; a ceiling that is not a number rules nothing out.
        const double c = after[i].alive ? Ceiling(after[i], row + 1) : std::numeric_limits<double>::infinity();
        ceiling[i] = std::isnan(c) ? std::numeric_limits<double>::infinity() : c;
        // Insertion by ceiling, highest first, lanes in order among equals.
        size_t at = reachable++;
        for (; at > 0 && ceiling[order[at - 1]] < ceiling[i]; --at) order[at] = order[at - 1];
        order[at] = i;
      }
      size_t bestLane = candidates.size();
      for (size_t k = 0; k < reachable; ++k) {
        const size_t i = order[k];
        if (prune && ceiling[i] < best) continue;
        const float score = BestAfter(after[i], row + 1);
        if (score > best || (score == best && i < bestLane)) {
          best = score;
          bestLane = i;
          firstX = candidates[i];
        }
      }
    }
    if (best == -1e9f) {
      // No lane within reach: the runner meets the row where it is.
      firstX = state.x;
      std::vector<char> touchedHere;
      for (const SeenObject& object : things) touchedHere.push_back(Touches(object, state.x, settings) ? 1 : 0);
      return BestAfter(Meet(state, things, touchedHere.data(), state.x, settings), row + 1);
    }
    return best;
  }
};

}  // namespace

float DamageOf(SeenKind kind) {
  switch (kind) {
    case SeenKind::Wall: return 0.2f;
    case SeenKind::Bar:
    case SeenKind::Flame: return 0.3f;
    default: return 0;
  }
}

namespace {

/// Whether the runner has the thing still to meet, within the planned distance.
bool IsAhead(const SeenObject& object, const RunnerView& runner, const PlannerSettings& settings) {
  // A gap stays ahead until the runner is past its far edge, unless the jump under way clears it.
  if (object.kind == SeenKind::Gap && object.z + object.length + settings.landingMargin <= runner.landingZ)
    return false;
  return object.z + object.length > runner.z - 0.3f && object.z < runner.z + settings.horizon;
}

/// Things within a stride of the row's first are met with it: no time to steer between them.
bool StartsRow(float rowFrontZ, float z) { return z - rowFrontZ > 1.5f; }

}  // namespace

std::vector<std::vector<SeenObject>> RowsAhead(const RunnerView& runner, const std::vector<SeenObject>& seen,
                                               const PlannerSettings& settings) {
  std::vector<SeenObject> ahead;
  for (const SeenObject& object : seen)
    if (IsAhead(object, runner, settings)) ahead.push_back(object);
  std::stable_sort(ahead.begin(), ahead.end(), [](const SeenObject& a, const SeenObject& b) { return a.z < b.z; });
  std::vector<std::vector<SeenObject>> rows;
  for (const SeenObject& object : ahead) {
    if (rows.empty() || StartsRow(rows.back().front().z, object.z)) rows.emplace_back();
    rows.back().push_back(object);
  }
  return rows;
}

size_t RowCount(const RunnerView& runner, const std::vector<SeenObject>& seen, const PlannerSettings& settings) {
  // Rows start where the things' distances do, so the distances alone, in order, tell them apart.
  // The bot counts at every frame: the distances go into memory kept from the last count.
  thread_local std::vector<float> ahead;
  ahead.clear();
  for (const SeenObject& object : seen)
    if (IsAhead(object, runner, settings)) ahead.push_back(object.z);
  std::sort(ahead.begin(), ahead.end());
  size_t rows = 0;
  float front = 0;
  for (const float z : ahead) {
    if (rows == 0 || StartsRow(front, z)) {
      ++rows;
      front = z;
    }
  }
  return rows;
}

namespace {

float Plan(const RunnerView& runner, const std::vector<SeenObject>& seen, const PlannerSettings& settings, bool prune) {
  const std::vector<std::vector<SeenObject>> rows = RowsAhead(runner, seen, settings);
  if (rows.empty()) return runner.x;
  const CandidateXs candidates = Candidates(settings);
  PathState start;
  start.x = runner.x;
  start.z = runner.z;
  start.legs = runner.legs;
  start.landingZ = runner.landingZ;
  float firstX = runner.x;
  Search search(rows, candidates, settings, runner.x);
  search.prune = prune;
  search.Best(start, 0, firstX);
  return firstX;
}

}  // namespace

float PlanTargetX(const RunnerView& runner, const std::vector<SeenObject>& seen, const PlannerSettings& settings) {
  return Plan(runner, seen, settings, true);
}

namespace detail {
float PlanTargetXTryingEveryPath(const RunnerView& runner, const std::vector<SeenObject>& seen,
                                 const PlannerSettings& settings) {
  return Plan(runner, seen, settings, false);
}
}  // namespace detail

}  // namespace bot
