// BotPlayer: the game playing itself. Once a frame it looks at what a player would see (the runner,
// the gates' numbers, the hazards and pickups ahead, the screens shown) and answers with pointer
// events queued into the input system for the next frame, exactly as a finger or a replay would, so a
// recording of its run replays to the same game. It never sets game state.
#pragma once

#include <vector>

#include "engine/core/input.h"
#include "engine/core/ref.h"
#include "engine/core/runtime.h"
#include "game/bot/route_planner.h"

class FightHandler;
class InteractObj;
class PlayerController;
class TrackGap;

namespace bot {

/// How the bot plays.
enum class BotStyle {
  /// Steers by the route planner, taps through the fight and presses the buttons of the screens.
  Planner,
  /// Taps once to start each level and then keeps its hands off: the runner goes straight ahead.
  Straight,
};

/// How a level went, as the player saw it.
struct LevelSummary {
  enum class Outcome { Unfinished, Won, Died, StuckAtBoss };
  Outcome outcome = Outcome::Unfinished;
  /// Real seconds from the start tap to the level's end (or to the end of the run).
  double seconds = 0;
  /// The legs coefficient at the finish (or where the runner fell).
  float legs = 0;
  /// Coins earned in the level (gems and fight hits).
  int coins = 0;
  /// The win screen's bonus multiplier; 0 when the level was not won.
  float multiplier = 0;
  /// Hits landed in the boss fight.
  int hits = 0;
};

/// "won", "died", "stuck at boss" or "unfinished".
const char* OutcomeName(LevelSummary::Outcome outcome);

class BotPlayer final : public engine::FrameSystem {
 public:
  /// Plays in `runtime`, whose frames must outlive the bot. Register with AddSystem.
  BotPlayer(engine::Runtime& runtime, BotStyle style);

  /// After the frame: looks at the scene and queues the next frame's pointer events.
  void EndOfFrame() override;

  /// A straight runner whose level is over (won, fallen, or waiting at the boss for taps it will
  /// never give): nothing it does from here on changes the game.
  bool HandsOff() const;

  /// The levels played so far, the current one last.
  const std::vector<LevelSummary>& Levels() const { return levels_; }

 private:
  void StartLevel(PlayerController& runner);
  void Observe(PlayerController& runner);
  void Play(PlayerController& runner);
  bool TapButtonOfScreen();
  void Steer(PlayerController& runner);
  /// A tap whose press goes out now and whose release follows two frames later.
  void Tap(engine::Vector2 position);
  void Press(engine::Vector2 position);
  void Release();
  engine::Vector2 PlayAreaPoint() const;
  /// What the runner sees ahead, into seen_ (kept from frame to frame, so that it needs no new memory).
  void LookAhead();
  std::vector<SeenObject> seen_;

  engine::Runtime& runtime_;
  BotStyle style_;
  engine::Ref<PlayerController> runner_;
  engine::Ref<FightHandler> fight_;
  /// A thing of the level's track, as the bot tells it apart, taken when the level starts.
  struct TrackThing {
    engine::Ref<InteractObj> object;
    SeenKind kind;
    float halfWidth;
    float zOffset;
  };
  std::vector<TrackThing> track_;
  /// The level's gaps (not things the runner touches: it falls when it comes over one).
  std::vector<engine::Ref<TrackGap>> gaps_;
  /// The z the runner's present jump comes down at, from the pads used; far behind on the ground.
  float LandingZ(const PlayerController& runner) const;
  std::vector<LevelSummary> levels_;
  uint64_t frame_ = 0;
  uint64_t levelSeenFrame_ = 0;
  uint64_t nextTapFrame_ = 0;
  uint64_t releaseFrame_ = 0;
  uint64_t fightTaps_ = 0;
  bool held_ = false;
  bool tappedToStart_ = false;
  bool started_ = false;
  bool fightReached_ = false;
  bool tapFastSeen_ = false;
  bool finalBlowSeen_ = false;
  double startSeconds_ = 0;
  double fightSeconds_ = 0;
  engine::Vector2 pointer_{0, 0};
  /// What the last plan was made from: rows and things ahead, and the legs.
  struct PlanKey {
    size_t rows = static_cast<size_t>(-1);
    size_t things = 0;
    float legs = 0;
    friend bool operator==(const PlanKey&, const PlanKey&) = default;
  };
  PlanKey planKey_;
  float targetX_ = 0;
};

}  // namespace bot
