#include "game/bot/bot_player.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/combat/enemy_interact_obj.h"
#include "game/combat/fight_handler.h"
#include "game/combat/fighting_success.h"
#include "game/core/game_manager.h"
#include "game/economy/coins_form.h"
#include "game/player/input_system.h"
#include "game/player/player_controller.h"
#include "game/track/boost_legs_obj.h"
#include "game/track/diamond_pick.h"
#include "game/track/flameflower.h"
#include "game/track/jumping_node.h"
#include "game/track/obstacle_rotate.h"
#include "game/track/track_gap.h"
#include "game/track/wall_interact.h"
#include "game/ui/lose_ui.h"
#include "game/ui/menu_ui.h"
#include "game/ui/win_ui.h"

namespace bot {

namespace {

/// A person waits a moment after a level appears before touching it.
constexpr uint64_t kFramesBeforeStartTap = 30;
/// Frames between fight taps, taken in turn: 7 + 8 frames for two taps is 8 taps a second at 60 fps.
constexpr uint64_t kFightTapFrames[2] = {7, 8};
/// Frames between presses of a screen's button, if the first did not take.
constexpr uint64_t kButtonRetryFrames = 45;
/// Share of the remaining sideways distance the finger covers per frame; below what the input's two
/// frames of delay (event queue, then the next physics step) could make swing.
constexpr float kSteerGain = 0.3f;
constexpr float kMaxDragPixelsPerFrame = 16;
/// Steps per unit of leg length the plan tells apart.
constexpr float kLegsSteps = 20;
/// A straight runner that reached the boss and will never tap has nothing more to show.
constexpr double kStuckAtBossSeconds = 8;

bool Shown(const engine::Component* component) { return component && component->Owner().ActiveInHierarchy(); }

bool Shown(const engine::SceneObject* object) { return object && object->ActiveInHierarchy(); }

/// The button can be pressed and is on the screen.
bool Pressable(const engine::Button* button) {
  return button && button->Owner().ActiveInHierarchy() && button->IsInteractable();
}

engine::Vector2 CentreOf(const engine::Button& button) {
  const engine::RectTransform* rect = button.Owner().GetComponent<engine::RectTransform>();
  if (!rect) return {0, 0};
  const engine::Rect pixels = rect->WorldRect();
  return {pixels.x + pixels.width * 0.5f, pixels.y + pixels.height * 0.5f};
}

/// The number a gate shows ("+5", "-2", "0").
int ShownNumber(const BoostLegsObj& gate) {
  std::string text = gate.ValueToShow();
  if (!text.empty() && text[0] == '+') text.erase(0, 1);
  int number = 0;
  std::from_chars(text.data(), text.data() + text.size(), number);
  return number;
}

}  // namespace

const char* OutcomeName(LevelSummary::Outcome outcome) {
  switch (outcome) {
    case LevelSummary::Outcome::Won: return "won";
    case LevelSummary::Outcome::Died: return "died";
    case LevelSummary::Outcome::StuckAtBoss: return "stuck at boss";
    case LevelSummary::Outcome::Unfinished: break;
  }
  return "unfinished";
}

BotPlayer::BotPlayer(engine::Runtime& runtime, BotStyle style) : runtime_(runtime), style_(style) {}

void BotPlayer::EndOfFrame() {
  ++frame_;
  if (held_ && releaseFrame_ != 0 && frame_ >= releaseFrame_) Release();
  // The runner, the fight and the track's things are looked up once a level: a search of every
  // object each frame would cost as much as the frame.
  PlayerController* runner = runner_.Get();
  if (!runner) runner = runtime_.FindObjectOfType<PlayerController>();
  if (!runner) return;
  if (runner != runner_.Get()) StartLevel(*runner);
  Observe(*runner);
  Play(*runner);
}

bool BotPlayer::HandsOff() const {
  return style_ == BotStyle::Straight && !levels_.empty() &&
         levels_.back().outcome != LevelSummary::Outcome::Unfinished;
}

void BotPlayer::StartLevel(PlayerController& runner) {
  runner_ = engine::Ref<PlayerController>(&runner);
  fight_ = engine::Ref<FightHandler>(runtime_.FindObjectOfType<FightHandler>());
  planKey_ = {};
  track_.clear();
  // Every kind of thing is gathered in one walk over the level's objects, inactive ones included,
  // each kind in the objects' order: this runs in the level's load frame, where a walk per kind
  // took about a quarter of a millisecond.
  std::vector<BoostLegsObj*> gates;
  std::vector<WallInteract*> walls;
  std::vector<ObstacleRotate*> hazards;
  std::vector<EnemyInteractObj*> enemies;
  std::vector<DiamondPick*> gems;
  std::vector<JumpingNode*> pads;
  gaps_.clear();
  for (const auto& object : runtime_.Objects()) {
    if (object->IsDestroyPending()) continue;
    for (const auto& held : object->Components()) {
      engine::Component* component = held.get();
      if (component->IsDestroyPending()) continue;
      if (auto* gate = engine::ComponentCast<BoostLegsObj>(component)) gates.push_back(gate);
      if (auto* wall = engine::ComponentCast<WallInteract>(component)) walls.push_back(wall);
      if (auto* hazard = engine::ComponentCast<ObstacleRotate>(component)) hazards.push_back(hazard);
      if (auto* enemy = engine::ComponentCast<EnemyInteractObj>(component)) enemies.push_back(enemy);
      if (auto* gem = engine::ComponentCast<DiamondPick>(component)) gems.push_back(gem);
      if (auto* pad = engine::ComponentCast<JumpingNode>(component)) pads.push_back(pad);
      if (auto* gap = engine::ComponentCast<TrackGap>(component)) gaps_.emplace_back(gap);
    }
  }
  auto add = [this](auto* thing, SeenKind kind, float halfWidth, float zOffset = 0) {
    track_.push_back({engine::Ref<InteractObj>(thing), kind, halfWidth, zOffset});
  };
  for (BoostLegsObj* gate : gates) add(gate, SeenKind::Gate, 1.1f);
  // The wall's touching face stands a little before its base.
  for (WallInteract* wall : walls) add(wall, SeenKind::Wall, 1.65f, -0.6f);
  for (ObstacleRotate* hazard : hazards) {
    // A burner is a flame trap whether or not it burns now: its fire comes back within seconds.
    const bool flame = hazard->Owner().GetComponent<Flameflower>() != nullptr;
    add(hazard, flame ? SeenKind::Flame : SeenKind::Bar, flame ? 0.7f : 1.6f);
  }
  // A patrolling enemy walks 0.6 either side of its post: its whole beat counts as its width.
  for (EnemyInteractObj* enemy : enemies) add(enemy, SeenKind::Enemy, 1.2f);
  for (DiamondPick* gem : gems) add(gem, SeenKind::Gem, 0.55f);
  for (JumpingNode* pad : pads) add(pad, SeenKind::Pad, 1.1f);
  levels_.emplace_back();
  levelSeenFrame_ = frame_;
  tappedToStart_ = started_ = fightReached_ = tapFastSeen_ = finalBlowSeen_ = false;
  fightTaps_ = 0;
  if (held_) Release();
}

void BotPlayer::Observe(PlayerController& runner) {
  LevelSummary& level = levels_.back();
  const double now = engine::Time::realtimeSinceStartup;
  const GameManager* manager = GameManager::Instance();
  if (!started_ && manager && manager->isStartGame()) {
    started_ = true;
    startSeconds_ = now;
  }
  if (!started_ || level.outcome == LevelSummary::Outcome::Won || level.outcome == LevelSummary::Outcome::Died) return;
  const FightHandler* fight = fight_.Get();
  if (fight && fight->currentBoss() && !fightReached_) {
    fightReached_ = true;
    fightSeconds_ = now;
  }
  level.seconds = now - startSeconds_;
  if (!fightReached_) level.legs = runner.GetValueOfLegs();
  if (const CoinsForm* coins = CoinsForm::Instance()) level.coins = coins->CoinsCountInGame();
  if (fight && fight->currentfighting()) level.hits = fight->currentfighting()->countOfHits();
  const MenuUI* menu = MenuUI::Instance();
  if (menu && Shown(menu->winUI.Get())) {
    level.outcome = LevelSummary::Outcome::Won;
    level.multiplier = menu->winUI->valueMultiplayerRewardBonus;
  } else if (!runner.IsInAlive()) {
    level.outcome = LevelSummary::Outcome::Died;
  } else if (fightReached_ && style_ == BotStyle::Straight && now - fightSeconds_ >= kStuckAtBossSeconds) {
    // Its time is the run to the boss: the wait for taps that never come tells nothing.
    level.outcome = LevelSummary::Outcome::StuckAtBoss;
    level.seconds = fightSeconds_ - startSeconds_;
  }
}

void BotPlayer::Play(PlayerController& runner) {
  if (style_ == BotStyle::Straight) {
    if (!tappedToStart_ && frame_ - levelSeenFrame_ >= kFramesBeforeStartTap) {
      Tap(PlayAreaPoint());
      tappedToStart_ = true;
    }
    return;
  }
  if (TapButtonOfScreen()) return;
  if (!runner.IsInAlive()) {
    if (held_) Release();
    return;
  }
  const FightHandler* fight = fight_.Get();
  if (fight && fight->currentBoss()) {
    // The fight: the finger comes off the track, and from the first "tap fast" it taps on until the
    // finishing prompt has come and gone with the last blow.
    if (held_ && releaseFrame_ == 0) Release();
    const bool finishPrompt = Shown(fight->finishHimObject.Get());
    if (finishPrompt) finalBlowSeen_ = true;
    if (Shown(fight->containerOfFightTapFast.Get())) tapFastSeen_ = true;
    const bool tapping = finishPrompt || (tapFastSeen_ && !finalBlowSeen_);
    if (tapping && !held_ && frame_ >= nextTapFrame_) {
      Tap(PlayAreaPoint());
      nextTapFrame_ = frame_ + kFightTapFrames[fightTaps_++ % 2];
    }
    return;
  }
  if (!started_) {
    // The start screen: one press that stays down and becomes the steering finger.
    if (!held_ && frame_ - levelSeenFrame_ >= kFramesBeforeStartTap && frame_ >= nextTapFrame_) {
      Press(PlayAreaPoint());
      nextTapFrame_ = frame_ + kFramesBeforeStartTap;
    }
    return;
  }
  Steer(runner);
}

bool BotPlayer::TapButtonOfScreen() {
  const MenuUI* menu = MenuUI::Instance();
  if (!menu) return false;
  const engine::Button* button = nullptr;
  if (Shown(menu->winUI.Get())) {
    button = menu->winUI->button.Get();
  } else if (Shown(menu->loseUI.Get())) {
    button = menu->loseUI->button.Get();
  } else {
    return false;
  }
  if (held_ && releaseFrame_ == 0) Release();
  if (Pressable(button) && !held_ && frame_ >= nextTapFrame_) {
    Tap(CentreOf(*button));
    nextTapFrame_ = frame_ + kButtonRetryFrames;
  }
  return true;
}

void BotPlayer::Steer(PlayerController& runner) {
  if (!held_) {
    Press(PlayAreaPoint());
    return;
  }
  if (releaseFrame_ != 0) return;
  const engine::Transform* body = runner.targetOfMoving.Get();
  if (!body) return;
  const engine::Vector3 position = body->Position();
  const RunnerView view{position.x, position.z, runner.GetValueOfLegs(), LandingZ(runner)};
  LookAhead();
  const std::vector<SeenObject>& seen = seen_;
  // A plan holds until the view ahead changes (a thing passed, used up or come into sight) or the
  // legs do by as much as a player can tell (a twentieth): planning once a frame would cost more
  // than the frame itself, and legs growing after a gate change a little at every frame.
  const PlanKey key{RowCount(view, seen), seen.size(), std::round(view.legs * kLegsSteps) / kLegsSteps};
  if (!(key == planKey_)) {
    planKey_ = key;
    targetX_ = PlanTargetX(view, seen);
  }
  const float targetX = targetX_;
  // World units the runner moves per pixel dragged on this screen, as the game's steering is tuned.
  const float unitsPerPixel = runner.sensitiveInputForInputSystem * InputSystem::defaultResolution.x /
                              static_cast<float>(std::max(1, engine::Screen::width));
  if (unitsPerPixel <= 0) return;
  const float pixels =
      std::clamp(kSteerGain * (targetX - position.x) / unitsPerPixel, -kMaxDragPixelsPerFrame, kMaxDragPixelsPerFrame);
  if (std::fabs(pixels) < 0.5f) return;
  const float next = pointer_.x + std::round(pixels);
  const float margin = 8;
  if (next < margin || next > static_cast<float>(engine::Screen::width) - margin) {
    // The finger has reached the screen's edge: lift it and put it down in the middle again.
    Release();
    return;
  }
  pointer_.x = next;
  engine::Input::Push({engine::InputEvent::Type::PointerMove, 0, pointer_, engine::Key::None});
}

float BotPlayer::LandingZ(const PlayerController& runner) const {
  float landing = -1e9f;
  if (!runner.IsJumping()) return landing;
  const engine::Transform* body = runner.targetOfMoving.Get();
  if (!body) return landing;
  // The pad the runner took off from is the last used one it has passed; its arc comes down as far
  // again past it as a player sees the glowing dots reach.
  const PlannerSettings settings;
  for (const TrackThing& thing : track_) {
    const InteractObj* pad = thing.object.Get();
    if (thing.kind != SeenKind::Pad || !pad || !pad->IsUsed()) continue;
    const float z = pad->Owner().GetTransform().Position().z;
    if (z <= body->Position().z + 1) landing = std::max(landing, z + settings.padLanding);
  }
  return landing;
}

void BotPlayer::LookAhead() {
  std::vector<SeenObject>& seen = seen_;
  seen.clear();
  for (const TrackThing& thing : track_) {
    const InteractObj* object = thing.object.Get();
    // Gone, hidden or used up: nothing a player would steer for or around.
    if (!object || object->IsUsed() || !object->Owner().ActiveInHierarchy()) continue;
    const engine::Vector3 position = object->Owner().GetTransform().Position();
    SeenObject view;
    view.kind = thing.kind;
    view.x = position.x;
    view.z = position.z + thing.zOffset;
    view.halfWidth = thing.halfWidth;
    if (thing.kind == SeenKind::Gate) view.shownNumber = ShownNumber(*static_cast<const BoostLegsObj*>(object));
    seen.push_back(view);
  }
  for (const engine::Ref<TrackGap>& ref : gaps_) {
    const TrackGap* gap = ref.Get();
    if (!gap || !gap->Owner().ActiveInHierarchy()) continue;
    const engine::Vector3 centre = gap->Owner().GetTransform().Position();
    SeenObject view;
    view.kind = SeenKind::Gap;
    view.x = centre.x;
    view.z = centre.z - gap->length * 0.5f;
    view.halfWidth = gap->width * 0.5f;
    view.length = gap->length;
    seen.push_back(view);
  }
}

void BotPlayer::Tap(engine::Vector2 position) {
  Press(position);
  releaseFrame_ = frame_ + 2;
}

void BotPlayer::Press(engine::Vector2 position) {
  pointer_ = position;
  held_ = true;
  releaseFrame_ = 0;
  engine::Input::Push({engine::InputEvent::Type::PointerMove, 0, pointer_, engine::Key::None});
  engine::Input::Push({engine::InputEvent::Type::PointerDown, 0, pointer_, engine::Key::None});
}

void BotPlayer::Release() {
  held_ = false;
  releaseFrame_ = 0;
  engine::Input::Push({engine::InputEvent::Type::PointerUp, 0, pointer_, engine::Key::None});
}

engine::Vector2 BotPlayer::PlayAreaPoint() const {
  // The middle of the screen, a little low: clear of the top bar's counters and the bottom's shop.
  return {std::round(static_cast<float>(engine::Screen::width) * 0.5f),
          std::round(static_cast<float>(engine::Screen::height) * 0.45f)};
}

}  // namespace bot
