// The friendly track objects as the levels place them: boost gates (the number they show and pop up,
// the legs change, the hit feedback of a damaging gate), gems (one point and one coin, a flying
// coin), and, on small scenes built here, the magnet's pull and the coin's flight to the counter.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/device/haptics.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/world_text.h"
#include "engine/ui/rect_transform.h"
#include "game/art/gate.h"
#include "game/economy/coins_form.h"
#include "game/economy/score_lvl_controller.h"
#include "game/feel/taptic.h"
#include "game/player/legs_shape_controller.h"
#include "game/player/player_controller.h"
#include "game/track/boost_legs_obj.h"
#include "game/track/coin_move.h"
#include "game/track/diamond_pick.h"
#include "game/track/magnet_interact_obj.h"
#include "game/track/text_effect.h"
#include "tests/game/game_fixture.h"
#include "tests/game/player/runner_scene.h"

using namespace engine;
using namespace art;
using game_test::kStep;

namespace {

// ---- boost gates -------------------------------------------------------------------------------

std::string GateLevel(const std::string& gateSettings) {
  // The settings are pasted in as the value of "BoostLegsObj", so they must be a complete JSON
  // object with its own braces. The gate's z of 10 must match the position RunThrough uses.
  return R"({"objects": [
  {"name": "Taptic", "components": {"Taptic": {}}},
  {"prefab": "prefabs/player.json", "position": [0, 0, 0]},
  {"prefab": "prefabs/track/boost_gate.json", "name": "Gate", "position": [0, 0, 10],
   "components": {"BoostLegsObj": )" +
         gateSettings + R"(}}
]})";
}

// Haptics recorded quietly, for every test that counts pulses (the fixture's fresh state brings logging back).
class QuietHaptics {
 public:
  QuietHaptics() { Haptics::Main().SetLogging(false); }
};

// The runner standing 10 in front of one gate placed with `gateSettings`.
class GateRun : public runner_scene::RunnerScene {
 public:
  // The level gets two frames to settle before the pointers are taken; they point into this run's
  // scene and are good only as long as it lives.
  explicit GateRun(const std::string& gateSettings) {
    Load(GateLevel(gateSettings));
    Steps(2);
    player = &Get<PlayerController>("Player");
    gate = &Get<BoostLegsObj>("Gate");
  }
  // The runner is placed right on the gate instead of walking there, and one step is enough for
  // the contact and for what the gate does in that same frame.
  void RunThrough() {
    player->GetTransform().SetPosition({0, 0, 10});
    Steps(1);
  }
  // Reads the coefficient the legs are heading for, so a test need not wait for the visible
  // change. It is a fraction: 30 percent reads as 0.3.
  float LegsTarget(const char* look) {
    return Get<LegsShapeController>(std::string("Player/Characters/") + look).targetCoeffOfLegs();
  }

  PlayerController* player = nullptr;
  BoostLegsObj* gate = nullptr;
};

class BoostGateTest : public ::testing::Test, FreshGameState {
 protected:
  // As a member it is built after the FreshGameState base, which turns logging back on; the other
  // way round the logging would stay on.
  QuietHaptics haptics;
};

TEST_F(BoostGateTest, ShowsItsNumberOnThePanelAndPopsItUpWhenPassed) {
  struct Case {
    const char* settings;
    const char* shown;
    bool positivePanel;
  };
  // The numbers shown fit a fifth of the percentage, cut towards zero: 25 gives 5, 12.9 gives 2
  // and -4 gives 0. Zero counts as positive, with a plus sign and the positive panel. A nonzero
  // onlyUiIntShow replaces the number but not the panel, so -10 with 3 shows a bare "3" on the
  // negative one.
  const Case cases[] = {
      {R"({"percentOfIncrement": 25})", "+5", true},
      {R"({"percentOfIncrement": 12.9})", "+2", true},
      {R"({"percentOfIncrement": -10})", "-2", false},
      {R"({"percentOfIncrement": -4})", "0", false},
      {R"({"percentOfIncrement": 0})", "+0", true},
      {R"({"percentOfIncrement": 10, "onlyUiIntShow": 3})", "+3", true},
      {R"({"percentOfIncrement": 0, "onlyUiIntShow": 3})", "+3", true},
      {R"({"percentOfIncrement": -10, "onlyUiIntShow": 3})", "3", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    // Each case loads its own level, because passing uses the gate up and removes its model.
    GateRun run(c.settings);
    SceneObject* panel = run.Find("Gate/Model/Gate/Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(run.Get<WorldText>("Gate/Model/Gate/Label").text, c.shown);
    EXPECT_EQ(panel->GetComponent<MeshRenderer>()->sharedMaterial, GatePanelMaterial(c.positivePanel));
    EXPECT_EQ(run.Get<WorldText>("Gate/Text Effect/Label").text, "") << "nothing pops up before the runner";

    run.RunThrough();
    EXPECT_EQ(run.Get<WorldText>("Gate/Text Effect/Label").text, c.shown);
    // The model is looked up afresh, since the panel pointer taken earlier no longer points to a
    // living object here.
    EXPECT_EQ(run.Find("Gate/Model"), nullptr) << "the model is gone at the end of the frame";
  }
}

TEST_F(BoostGateTest, PassingChangesBothLooksLegsByThePercentageOnceWithALightPulse) {
  GateRun run(R"({"percentOfIncrement": 30})");
  PlayerController* player = run.player;
  // Starting from zero makes the later target equal to the gate's own share, 30 percent as 0.3,
  // with nothing else mixed in.
  ASSERT_EQ(run.LegsTarget("RunnerA"), 0);
  run.RunThrough();
  EXPECT_TRUE(run.gate->IsUsed());
  EXPECT_FLOAT_EQ(run.LegsTarget("RunnerA"), 0.3f);
  EXPECT_FLOAT_EQ(run.LegsTarget("RunnerB"), 0.3f) << "the hidden look changes with the shown one";
  EXPECT_EQ(Haptics::Main().Count(HapticRequest::LightImpact), 1);
  EXPECT_FLOAT_EQ(player->coeffSlowByFactors(), 1) << "a plain gate does not slow";

  // Back out and through again: the gate is used up.
  player->GetTransform().SetPosition({0, 0, 0});
  // Two steps away from the gate end the contact, so the second pass is a new one and not the
  // first still going on.
  run.Steps(2);
  run.RunThrough();
  run.Steps(20);
  EXPECT_FLOAT_EQ(run.LegsTarget("RunnerA"), 0.3f);
  EXPECT_EQ(Haptics::Main().Count(HapticRequest::LightImpact), 1);
}

TEST_F(BoostGateTest, ADamagingGateGrowsTheLegsAndSlowsTheRunnerLikeAHit) {
  GateRun run(R"({"percentOfIncrement": 20, "isCalledSlowandUiDamage": true})");
  PlayerController* player = run.player;
  run.RunThrough();
  EXPECT_FLOAT_EQ(run.LegsTarget("RunnerA"), 0.2f) << "the hit feedback costs no legs";
  // The slow-down takes slowFactor off the full speed share of 1, where the plain gate leaves that
  // share untouched.
  EXPECT_FLOAT_EQ(player->coeffSlowByFactors(), 1 - player->slowFactor);
  EXPECT_TRUE(player->IsInAlive());
  run.Steps(30);  // 0.6 s: past the runner's recovery after its latest slow-down
  EXPECT_FLOAT_EQ(player->coeffSlowByFactors(), 1);
}

TEST_F(BoostGateTest, ThePopLiftsTheLabelAboveTheGateAndLeavesItThere) {
  GateRun run(R"({"percentOfIncrement": 25})");
  // This reference outlives the pass: the text effect stands beside the model under the gate, and
  // only the model is removed.
  Transform& label = run.Get<WorldText>("Gate/Text Effect/Label").GetTransform();
  const float rest = label.Position().y;
  run.RunThrough();
  float highest = rest;
  for (int i = 0; i < 30; ++i) {  // 0.6 s into the pop
    run.Steps(1);
    // The peak is tracked over the frames, so the check does not depend on the exact frame in
    // which the label is highest.
    highest = std::max(highest, label.Position().y);
  }
  EXPECT_GT(highest, rest + 0.5f);
  run.Steps(60);  // past its end: it holds its last pose
  const float after = label.Position().y;
  // Ten further frames must leave the height unchanged, which tells a held last pose from a label
  // still moving or one put back to rest.
  run.Steps(10);
  EXPECT_GT(after, rest + 1);
  EXPECT_FLOAT_EQ(label.Position().y, after);
}

TEST(TextEffectTest, SetTextWritesTheLabelThenSetsTheShowTrigger) {
  Runtime runtime;
  SceneObject& object = runtime.CreateObject("Text Effect");
  Animator& animator = object.AddComponent<Animator>();
  SceneObject& labelObject = runtime.CreateObject("Label");
  labelObject.GetTransform().SetParent(&object.GetTransform(), false);
  WorldText& label = labelObject.AddComponent<WorldText>();
  // The effect reaches the label and the animator through the two references set below, so the
  // test can hand them over directly without loading a prefab.
  TextEffect& effect = object.AddComponent<TextEffect>();
  effect.textOfEffect = Ref<WorldText>(label);
  effect.textEffectAnimator = Ref<Animator>(animator);
  effect.SetText("+7");
  EXPECT_EQ(label.text, "+7");
  // The size is asserted first because entry 0 is read next; exactly one entry also shows that no
  // other parameter was touched.
  ASSERT_EQ(animator.History().size(), 1u);
  EXPECT_EQ(animator.History()[0].parameter, "IsShow");
  EXPECT_EQ(animator.History()[0].kind, AnimatorParameterKind::Trigger);
}

// ---- gems --------------------------------------------------------------------------------------

constexpr const char* kGemLevel = R"({"objects": [
  {"name": "SaveLoad", "components": {"SaveLoadSystem": {}}},
  {"name": "Score", "components": {"ScoreLvlController": {}}},
  {"name": "Coins", "tag": "CoinUI", "components": {"CoinsForm": {}}},
  {"name": "Camera", "tag": "MainCamera", "position": [0, 6, -6], "components": {"Camera": {}}},
  {"name": "Taptic", "components": {"Taptic": {}}},
  {"prefab": "prefabs/player.json", "position": [0, 0, 0]},
  {"prefab": "prefabs/track/gem.json", "name": "Gem", "position": [0, 0, 10]}
]})";

class GemTest : public GameTest {
 protected:
  GemTest() {
    scene.Load(kGemLevel);
    scene.Steps(2);
    player = &scene.Get<PlayerController>("Player");
  }
  // Declared before the scene, so logging is already off when the level loads.
  QuietHaptics haptics;
  runner_scene::RunnerScene scene;
  PlayerController* player = nullptr;
};

TEST_F(GemTest, PickedOnceItIsWorthOnePointAndOneCoinHowEverLongTheRunnerStays) {
  // Find also returns objects that are switched off, which is why the waiting coin can be found
  // before the pickup.
  SceneObject* coin = scene.Find("Gem/Coin");
  ASSERT_NE(coin, nullptr);
  EXPECT_FALSE(coin->ActiveSelf()) << "the flying coin waits for the pickup";
  player->GetTransform().SetPosition({0, 0, 10});
  // The runner stands in the gem for 0.8 s, then leaves and comes back, so both a long contact and
  // a repeated one are tried.
  scene.Steps(40);
  player->GetTransform().SetPosition({0, 0, 0});
  scene.Steps(2);
  player->GetTransform().SetPosition({0, 0, 10});
  scene.Steps(5);

  EXPECT_TRUE(scene.Get<DiamondPick>("Gem").IsUsed());
  // Unlike a gate's model, the gem's is only switched off, so it can still be found after the
  // pickup.
  EXPECT_FALSE(scene.Find("Gem/Model")->ActiveSelf());
  EXPECT_EQ(ScoreLvlController::Instance()->ScoreInLvl, 1);
  // Both coin counts must read 1, so the pickup reaches each of them and is added once.
  EXPECT_EQ(CoinsForm::Instance()->CoinsCountInGame(), 1);
  EXPECT_EQ(CoinsForm::Instance()->CoinsCountValueAll(), 1);
  EXPECT_EQ(Haptics::Main().Count(HapticRequest::LightImpact), 1);
}

TEST_F(GemTest, APickedGemSendsItsCoinTowardsTheCounter) {
  SceneObject* coin = scene.Find("Gem/Coin");
  ASSERT_NE(coin, nullptr);
  // The start is taken while the coin is still switched off, before any flight can have moved it.
  const Vector3 start = coin->GetTransform().Position();
  player->GetTransform().SetPosition({0, 0, 10});
  scene.Steps(2);
  ASSERT_TRUE(coin->ActiveSelf());
  // The target is read once the coin is active. The distance from the old start to it is the
  // measure the flight has to beat three frames later.
  const Vector3 target = coin->GetComponent<CoinMove>()->TargetPosition();
  const float before = glm::length(target - start);
  scene.Steps(3);
  EXPECT_LT(glm::length(target - coin->GetTransform().Position()), before);
  // 120 steps are 2.4 s, ample for the flight; on arrival the coin is switched off, not destroyed,
  // so the pointer can still be used.
  scene.Steps(120);
  EXPECT_FALSE(coin->ActiveSelf()) << "arrived at the counter";
}

// ---- magnets -----------------------------------------------------------------------------------

// Notes where its object stands at each physics step: one entry per placement of the pull.
class PositionLog : public Component {
 public:
  std::vector<Vector3> seen;

 protected:
  void OnPhysicsStep() override {
    const Vector3 now = GetTransform().Position();
    // A position is noted only when it differs from the last by more than a rounding error. The
    // resting place is the first entry, so a placement at share 0 of the way adds none.
    if (seen.empty() || glm::length(now - seen.back()) > 1e-6f) seen.push_back(now);
  }
};

// A magnet zone at the origin pulling an object from 10 ahead; the runner waits 10 behind.
class MagnetScene {
 public:
  MagnetScene() {
    SceneObject& zone = scene.Box("Magnet", {0, 0, 0}, {3, 2, 3}, true);
    magnet = &zone.AddComponent<MagnetInteractObj>();
    SceneObject& pulled = scene.Object("Pulled", {0, 0, 10});
    log = &pulled.AddComponent<PositionLog>();
    magnet->currentTransform = Ref<Transform>(pulled.GetTransform());
    RigidBody& body = scene.Ball("Runner", {0, 0, -10}, 1, false, 0.2f);
    body.SetIsKinematic(true);
    body.Owner().SetTag(TagManager::PlayerControllerTag);
    // As in the other small scenes, the runner component is there to be found by the contact;
    // switched off, it does not drive the body.
    body.Owner().AddComponent<PlayerController>().SetEnabled(false);
    runner = &body.Owner();
    scene.Steps(1);
  }
  /// The runner steps into the zone at its middle.
  void Enter() {
    runner->GetTransform().SetPosition({0, 0, 0});
    scene.Steps(1);
  }

  game_test::PhysicsScene scene;
  MagnetInteractObj* magnet = nullptr;
  PositionLog* log = nullptr;
  SceneObject* runner = nullptr;
};

TEST(MagnetTest, PlacesTheObjectAtEachStepOfTheWayUntilTheSumReachesOne) {
  struct Case {
    float step;
    std::vector<float> placedAt;
  };
  // The share starts at 0 and grows by the step while it is below 1: a step of 0.5 places at 0 and
  // 0.5 and then ends. The object is never placed at the runner itself, and a step of 1 or more
  // leaves it where it began.
  const Case cases[] = {
      {0.1f, {0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f}},
      {0.5f, {0, 0.5f}},
      {1, {0}},
      {2.5f, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    MagnetScene fresh;
    fresh.magnet->stepDelayMoving = c.step;
    fresh.Enter();
    // 30 steps leave time for the ten placements of the smallest step, and for an unwanted extra
    // one to show.
    fresh.scene.Steps(30);
    std::vector<float> placedAt;
    // Turns the height along z back into the share of the way: an object at z 7 has covered 1 - 7
    // / 10 = 0.3.
    for (const Vector3& p : fresh.log->seen) placedAt.push_back(1 - p.z / 10);
    ASSERT_EQ(placedAt.size(), c.placedAt.size());
    for (size_t i = 0; i < placedAt.size(); ++i) EXPECT_NEAR(placedAt[i], c.placedAt[i], 1e-5f) << i;
    // The stored start must still be the original place after the pull; the shares are measured
    // from it, not from the object's latest position.
    EXPECT_EQ(fresh.magnet->StartVectorPosition(), Vector3(0, 0, 10));
  }
}

TEST(MagnetTest, FollowsTheRunnerWhereItIsAtEachStep) {
  MagnetScene m;
  m.Enter();
  // The runner moves on after the contact; the last placement, nine tenths of the way, heads for
  // where it is then.
  m.runner->GetTransform().SetPosition({4, 0, 0});
  m.scene.Steps(20);
  // Nine tenths of the way from (0, 0, 10) to (4, 0, 0) gives x = 0.9 * 4 = 3.6 and z = 10 - 9 =
  // 1. Had the pull kept to the place of contact, x would be 0.
  const Vector3 end = m.magnet->currentTransform->Position();
  EXPECT_NEAR(end.x, 3.6f, 1e-4f);
  EXPECT_NEAR(end.z, 1, 1e-4f);
}

TEST(MagnetTest, PullsOnlyOnceAndNothingMovesTheObjectAfterwards) {
  MagnetScene m;
  m.Enter();
  m.scene.Steps(30);
  // A copy, not a reference, because the log goes on recording while the runner enters a second
  // time.
  const std::vector<Vector3> placements = m.log->seen;
  m.runner->GetTransform().SetPosition({0, 0, -10});
  m.scene.Steps(2);
  m.Enter();
  m.scene.Steps(30);
  EXPECT_EQ(m.log->seen, placements);
}

// ---- coins -------------------------------------------------------------------------------------

class CoinTest : public ::testing::Test, FreshGameState {
 protected:
  CoinTest() {
    SceneObject& cameraObject = scene.Object("Camera", {0, 4, -8});
    cameraObject.SetTag("MainCamera");
    camera = &cameraObject.AddComponent<Camera>();
    SceneObject& counter = scene.Object("Coins", {0, 0, 0});
    counter.SetTag(std::string(CoinMove::coinUITag));
    RectTransform& rect = counter.AddComponent<RectTransform>();
    // Anchors and pivot sit in the top right corner, so the offset of -40 on both axes puts the
    // counter 40 units inside the screen.
    rect.anchorMin = rect.anchorMax = rect.pivot = {1, 1};
    rect.anchoredPosition = {-40, -40};
    scene.Steps(1);
  }
  /// A coin made between frames at `position`, drawn to objects tagged `targetTag`.
  CoinMove& Coin(const Vector3& position, float distance, const std::string& targetTag = "Runner") {
    SceneObject& object = scene.Object("Coin", position);
    // The object is off while the coin is added and set up, so its distance and tag are in place
    // before it first becomes active.
    object.SetActive(false);
    CoinMove& coin = object.AddComponent<CoinMove>();
    coin._distance = distance;
    coin._targetTag = targetTag;
    object.SetActive(true);
    return coin;
  }
  SceneObject& Runner(const Vector3& position) {
    RigidBody& body = scene.Ball("Runner", position, 1, false, 0.3f);
    body.SetIsKinematic(true);
    body.Owner().SetTag("Runner");
    return body.Owner();
  }
  /// `distance` in front of the camera, in the middle of the screen.
  Vector3 InFront(float distance) const {
    // The camera's forward direction has length 1, so the point lies at exactly this depth on the
    // line of sight.
    return camera->GetTransform().Position() + camera->GetTransform().Forward() * distance;
  }

  game_test::PhysicsScene scene;
  Camera* camera = nullptr;
};

TEST_F(CoinTest, ACoinWithinReachOfItsScreenPointVanishesInItsFirstFrame) {
  struct Case {
    float ahead;
    float distance;
    bool vanishes;
  };
  // The counter's point lies 5 in front of the camera, about 3.3 off the middle of the screen.
  const Case cases[] = {{5, 5, true}, {5, 2, false}, {40, 5, false}};
  // The coin needs an object with its target tag, or it stays put. At z 100 the runner is beyond
  // the reach of the coins here, so only the counter matters.
  Runner({0, 0, 100});
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ahead << " ahead, distance " << c.distance);
    CoinMove& coin = Coin(InFront(c.ahead), c.distance);
    scene.Steps(1);
    // At 3.3 from the counter's point a coin is inside a reach of 5 but outside one of 2. From 40
    // ahead, the depth alone leaves it 35 away.
    EXPECT_EQ(!coin.Owner().ActiveSelf(), c.vanishes);
    Destroy(coin.Owner());
    scene.Steps(1);
  }
}

TEST_F(CoinTest, FliesToThePointUnderTheCounterFiveUnitsFromTheCamera) {
  Runner({0, 0, 100});
  CoinMove& coin = Coin(InFront(30), 0.5f);
  const Vector3 target = coin.TargetPosition();
  // The z of a screen point is its depth in front of the camera, so this checks the five units
  // while x and y below check the counter's pixels.
  EXPECT_NEAR(camera->WorldToScreenPoint(target).z, 5, 1e-3f);
  const Vector2 counterPixels = scene.runtime.FindWithTag("CoinUI")->GetComponent<RectTransform>()->ScreenPosition();
  EXPECT_NEAR(camera->WorldToScreenPoint(target).x, counterPixels.x, 0.5f);
  EXPECT_NEAR(camera->WorldToScreenPoint(target).y, counterPixels.y, 0.5f);

  const Vector3 start = coin.GetTransform().Position();
  scene.Steps(1);
  // One frame covers kStep * 5 = 0.02 * 5 = 0.1 of the remaining way, so the coin slows down as it
  // gets near.
  const Vector3 expected = start + (target - start) * (kStep * 5);
  EXPECT_NEAR(glm::length(coin.GetTransform().Position() - expected), 0, 1e-4f);
  // Each frame leaves nine tenths of the distance, so the coin never lands exactly and arrives by
  // coming within its reach of 0.5. From about 25 units that takes roughly 40 frames, and 200 only
  // keeps the loop from running on.
  for (int i = 0; i < 200 && coin.Owner().ActiveSelf(); ++i) scene.Steps(1);
  EXPECT_FALSE(coin.Owner().ActiveSelf());
  EXPECT_LT(glm::length(coin.GetTransform().Position() - target), 0.5f);
}

TEST_F(CoinTest, ANearbyTargetDrawsTheCoinAndItsTouchDestroysIt) {
  // The runner stands 2 from the coin, inside the reach of 4, so the coin is drawn to it as well
  // as to the counter.
  SceneObject& runner = Runner({2, 0, 20});
  CoinMove& coin = Coin({0, 0, 20}, 4);
  const Vector3 start = coin.GetTransform().Position();
  scene.Steps(1);
  // Drawn towards the runner first, then towards the counter.
  const Vector3 drawn = start + (runner.GetTransform().Position() - start) * (kStep * 5);
  // The second pull starts from where the first one ended, so the order matters: the coin first
  // moves 0.2 of the 2 units to the runner, then a tenth of the way from there to the counter.
  const Vector3 expected = drawn + (coin.TargetPosition() - drawn) * (kStep * 5);
  EXPECT_NEAR(glm::length(coin.GetTransform().Position() - expected), 0, 1e-4f);

  SceneObject& coinObject = coin.Owner();
  // The collider comes only now, so the measured frame before it was pure movement without a
  // contact.
  coinObject.AddComponent<SphereCollider>().SetIsTrigger(true);
  runner.GetTransform().SetPosition(coinObject.GetTransform().Position());
  // The Ref turns null once the object is destroyed, so it can be checked afterwards, where the
  // plain references above can no longer be used.
  const Ref<SceneObject> ref(coinObject);
  scene.Steps(2);
  EXPECT_EQ(ref, nullptr);
}

TEST_F(CoinTest, WithoutAnObjectOfItsTargetTagTheCoinStaysPut) {
  CoinMove& coin = Coin(InFront(30), 0.5f, "Nobody");
  const Vector3 start = coin.GetTransform().Position();
  scene.Steps(10);
  // Exact equality is meant: with no object tagged "Nobody" the coin does not move at all, not
  // even towards the counter, although counter and camera are both there.
  EXPECT_EQ(coin.GetTransform().Position(), start);
  EXPECT_TRUE(coin.Owner().ActiveSelf());
}

TEST_F(CoinTest, AnotherTagsTouchLeavesTheCoin) {
  Runner({0, 0, 100});
  CoinMove& coin = Coin(InFront(30), 0.5f);
  SceneObject& coinObject = coin.Owner();
  coinObject.AddComponent<SphereCollider>().SetIsTrigger(true);
  // The ball is centred on the coin, so they overlap from the start, and it lacks the "Runner" tag
  // that would make the touch count.
  RigidBody& other = scene.Ball("Stranger", coinObject.GetTransform().Position(), 1, false, 0.5f);
  other.SetIsKinematic(true);
  const Ref<SceneObject> ref(coinObject);
  scene.Steps(1);
  EXPECT_NE(ref, nullptr);
}

}  // namespace
