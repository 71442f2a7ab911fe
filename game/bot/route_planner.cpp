#include "game/bot/route_planner.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/float_bits.h"

namespace bot {

namespace {

/// Where the runner may run: both lanes, between them, the middle and the track's edges, which pass
/// a wall placed across the middle.
std::vector<float> Candidates(const PlannerSettings& settings) {
  std::vector<float> xs;
  for (float x : {-1.5f, -0.75f, 0.0f, 0.75f, 1.5f}) xs.push_back(x);
  xs.push_back(settings.leftEdge);
  xs.push_back(settings.rightEdge);
  return xs;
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

/// For each thing of a row, whether the runner at one x touches it (Touches).
using TouchFlags = std::vector<char>;

/// The runner at `x` meets the row, whose things it touches where `touched` says, in the row's order.
PathState Meet(PathState state, const std::vector<SeenObject>& row, const TouchFlags& touched, float x,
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

TouchFlags TouchedAt(const std::vector<SeenObject>& row, float x, const PlannerSettings& settings) {
  TouchFlags touched(row.size());
  for (size_t i = 0; i < row.size(); ++i) touched[i] = Touches(row[i], x, settings) ? 1 : 0;
  return touched;
}

float Score(const PathState& state) {
  if (!state.alive) return -1e6f + static_cast<float>(state.rowsSurvived) * 1000.0f;
  return state.legs * 100.0f + static_cast<float>(state.gems) * 2.0f - static_cast<float>(state.punches) * 3.0f -
         state.steered * 0.2f;
}

struct Search {
  const std::vector<std::vector<SeenObject>>& rows;
  const std::vector<float>& candidates;
  const PlannerSettings& settings;
  /// For each planned row and each candidate, what the runner touches there: the same for every
  /// path, so worked out once instead of once a path.
  std::vector<std::vector<TouchFlags>> touched;

  Search(const std::vector<std::vector<SeenObject>>& rows_, const std::vector<float>& candidates_,
         const PlannerSettings& settings_)
      : rows(rows_), candidates(candidates_), settings(settings_) {
    const size_t planned = std::min(rows.size(), static_cast<size_t>(std::max(settings.depth, 0)));
    touched.resize(planned);
    for (size_t row = 0; row < planned; ++row)
      for (float x : candidates) touched[row].push_back(TouchedAt(rows[row], x, settings));
  }

  /// A path's state before a row, bit for bit: paths that steer the same lanes in another order
  /// often reach the same state, and the rows after it then score the same.
  struct Reached {
    std::array<uint32_t, 10> bits{};
    friend bool operator==(const Reached&, const Reached&) = default;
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

  Known& Slot(const Reached& key) const {
    const size_t mask = known.size() - 1;
    size_t i = static_cast<size_t>(HashOf(key)) & mask;
    while (known[i].filled && !(known[i].key == key)) i = (i + 1) & mask;
    return known[i];
  }
  void Remember(const Reached& key, float best) const {
    if (2 * (knownCount + 1) > known.size()) {
      // Kept at most half full, so that a search for a state not met ends soon.
      std::vector<Known> old(known.size() * 2);
      old.swap(known);
      for (const Known& entry : old)
        if (entry.filled) Slot(entry.key) = entry;
    }
    Known& slot = Slot(key);
    if (!slot.filled) ++knownCount;
    slot = {key, best, true};
  }

  static Reached Of(const PathState& state, size_t row) {
    return {{static_cast<uint32_t>(row), engine::FloatBits(state.x), engine::FloatBits(state.z),
             engine::FloatBits(state.legs), state.alive ? 1u : 0u, static_cast<uint32_t>(state.gems),
             static_cast<uint32_t>(state.punches), engine::FloatBits(state.steered),
             static_cast<uint32_t>(state.rowsSurvived), engine::FloatBits(state.landingZ)}};
  }

  /// The best score reachable from `state` over rows [row, depth) (firstX untouched).
  float BestAfter(const PathState& state, size_t row) const {
    if (row >= rows.size() || static_cast<int>(row) >= settings.depth || !state.alive) return Score(state);
    const Reached key = Of(state, row);
    if (const Known& slot = Slot(key); slot.filled) return slot.best;
    float ignored = 0;
    const float best = Best(state, row, ignored);
    Remember(key, best);
    return best;
  }

  /// The best score reachable from `state` over rows [row, depth), and the x taken at `row`.
  float Best(const PathState& state, size_t row, float& firstX) const {
    if (row >= rows.size() || static_cast<int>(row) >= settings.depth || !state.alive) return Score(state);
    float best = -1e9f;
    const float room = std::max(0.0f, rows[row].front().z - state.z) * settings.steerPerForward + 0.05f;
    for (size_t i = 0; i < candidates.size(); ++i) {
      const float x = candidates[i];
      if (std::fabs(x - state.x) > room) continue;
      const float score = BestAfter(Meet(state, rows[row], touched[row][i], x, settings), row + 1);
      if (score > best) {
        best = score;
        firstX = x;
      }
    }
    if (best == -1e9f) {
      // No lane within reach: the runner meets the row where it is.
      firstX = state.x;
      return BestAfter(Meet(state, rows[row], TouchedAt(rows[row], state.x, settings), state.x, settings), row + 1);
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
  std::vector<float> ahead;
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

float PlanTargetX(const RunnerView& runner, const std::vector<SeenObject>& seen, const PlannerSettings& settings) {
  const std::vector<std::vector<SeenObject>> rows = RowsAhead(runner, seen, settings);
  if (rows.empty()) return runner.x;
  const std::vector<float> candidates = Candidates(settings);
  PathState start;
  start.x = runner.x;
  start.z = runner.z;
  start.legs = runner.legs;
  start.landingZ = runner.landingZ;
  float firstX = runner.x;
  Search(rows, candidates, settings).Best(start, 0, firstX);
  return firstX;
}

}  // namespace bot
