// The enemies as the game's own prefab places them, met by the game's own runner: kicked flying by
// long enough legs (at exactly the limit too) and counted once, punching shorter legs through the
// runner's damage path (the shield softening it); the kill count on request and in the log; the patrol
// that walks, turns and rests between its ends and stops with a death; and the skin pool that dresses
// them and outlives a level load.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/content/content_folder.h"
#include "engine/content/scene_file.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_renderer.h"
#include "game/art/humanoid_model.h"
#include "game/combat/character_enemy.h"
#include "game/combat/enemies_manager.h"
#include "game/combat/enemy_interact_obj.h"
#include "game/combat/skin_random_manager.h"
#include "game/economy/upgrade_button_shield.h"
#include "game/shipped_game.h"
#include "tests/game/track/hazard_run.h"
#include "tests/support/test_runtime.h"

using namespace engine;
using game_test::kStep;
using hazard_run::HazardRun;

namespace {

/// An enemy of the game's prefab at z 3 in the runner's way, listed by the level's enemies manager.
std::string EnemyAhead(const std::string& settings = "") {
  // Gives a list of scene objects with no enclosing brackets, so callers can hand it to HazardRun
  // as it is. Empty settings leave out the components key altogether, so the prefab's own values
  // apply; otherwise the text must be a whole JSON object of CharacterEnemy fields. The name
  // "Enemy" is also the manager's list entry, so the two must change together.
  return R"({"prefab": "prefabs/characters/enemy.json", "name": "Enemy", "position": [0, 0, 3])" +
         (settings.empty() ? std::string() : R"(, "components": {"CharacterEnemy": )" + settings + "}") +
         R"(}, {"name": "Enemies", "components": {"EnemiesManager": {"currentEnemies": ["Enemy"]}}})";
}

int Triggers(const Animator& animator, const char* trigger) {
  int count = 0;
  for (const AnimatorRecord& record : animator.History()) count += record.parameter == trigger;
  return count;
}

// The shield coefficient is static and would carry over into the next case or test. A destructor
// resets it even when a failed ASSERT leaves the test early.
struct ShieldReset {
  ~ShieldReset() { UpgradeButtonShield::coeffShield = 0; }
};

// Each row starts one enemy and one runner afresh and follows the meeting down one of two
// branches: a kick with a delayed throw and no cost, or a punch with flash, slowdown and lost
// legs. The rows at 0.25 and 0.249 pin the limit as inclusive.
TEST(EnemiesTest, LongEnoughLegsKickTheEnemyFlyingAndShorterOnesArePunchedThroughTheDamagePath) {
  struct Case {
    const char* what;
    float legs;
    // The fraction of the punch taken away: 0 lets all of it through, 0.5 half.
    float shield;
    bool kicked;
    bool survives;
  };
  const Case cases[] = {
      {"legs 0.5 kick", 0.5f, 0, true, true},
      {"legs at exactly the limit 0.25 kick", 0.25f, 0, true, true},
      {"legs just under the limit are punched", 0.249f, 0, false, true},
      {"legs 0 are punched", 0, 0, false, true},
      {"the shield halves the punch", 0, 0.5f, false, true},
      {"legs -0.04 survive the punch's 0.05", -0.04f, 0, false, true},
      {"legs -0.06 die of it", -0.06f, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShieldReset resetShield;
    // A new run for each row, so the request, trigger and pulse counts below start from nothing
    // and can be compared with exact numbers.
    HazardRun run(EnemyAhead(), c.legs);
    UpgradeButtonShield::coeffShield = c.shield;
    auto& contact = run.Get<EnemyInteractObj>("Enemy/Body");
    auto& enemy = run.Get<CharacterEnemy>("Enemy");
    auto& enemyAnimator = run.Get<Animator>("Enemy/Body/Figure");
    auto& enemies = run.Get<EnemiesManager>("Enemies");
    RigidBody& body = run.Get<RigidBody>("Enemy/Body/Figure");
    ASSERT_NEAR(run.player->GetValueOfLegs(), c.legs, 1e-5f);
    run.Run();
    // Stops on the very step in which the contact is used, so the time taken next is the moment of
    // contact and the checks after it see the state before any delayed throw.
    ASSERT_TRUE(run.StepUntil([&] { return contact.IsUsed(); }));
    const float contactAt = Time::time;
    EXPECT_EQ(contact.WasKicked(), c.kicked);
    EXPECT_EQ(run.Requests("IsRunKickRound"), c.kicked ? 1 : 0) << "the runner's round kick";
    EXPECT_EQ(enemy.isAttackTrigger, !c.kicked) << "the enemy punches only legs too short to kick";
    EXPECT_EQ(Triggers(enemyAnimator, "IsAttack"), c.kicked ? 0 : 1);
    EXPECT_EQ(run.player->IsInAlive(), c.survives);
    run.Steps(2);
    EXPECT_EQ(run.Flashed(), !c.kicked);
    EXPECT_EQ(run.Slowed(), !c.kicked);

    if (c.kicked) {
      // The figure is kinematic until it is thrown, so the change to a dynamic body marks the
      // throw. Steps are discrete, hence the tolerance of one and a half steps on the delay.
      ASSERT_TRUE(run.StepUntil([&] { return !body.IsKinematic(); }, 60));
      EXPECT_NEAR(Time::time - contactAt, contact.timeDelay, kStep * 1.5f) << "thrown timeDelay after the kick";
      EXPECT_GT(body.GetTransform().Position().z, run.player->GetTransform().Position().z)
          << "thrown while still ahead of the runner, not into its back";
      EXPECT_FALSE(enemy.IsInAlive());
      EXPECT_GT(body.Velocity().z, 0) << "thrown away from the runner";
      EXPECT_GT(body.Velocity().y, 0);
      EXPECT_FALSE(enemyAnimator.IsEnabled());
      EXPECT_EQ(run.MediumPulses(), 1) << "the throw's pulse";
      EXPECT_EQ(enemies.currentMaxKills, 1) << "the kick asks for the count";
      EXPECT_NEAR(run.player->GetValueOfLegs(), c.legs, 1e-5f) << "a kick costs nothing";
    } else {
      run.Steps(40);  // the legs' change eases in
      EXPECT_TRUE(enemy.IsInAlive());
      EXPECT_TRUE(body.IsKinematic());
      EXPECT_EQ(run.MediumPulses(), 1) << "the damage flash's pulse";
      EXPECT_EQ(enemies.currentMaxKills, 0);
      // The loss is an absolute amount, whatever the legs were: 0.1 + 0.0005 = 0.1005 without a
      // shield, so 0.249 ends at 0.1485; with shield 0.5 it is 0.05025, so 0 ends at -0.05025. A
      // runner that died is left out.
      if (c.survives) {
        // A tenth of the legs (after the shield), and the hit check's own 0.05 % of them.
        const float lost = (1 - c.shield) * (0.1f + 0.05f / 100);
        EXPECT_NEAR(run.player->GetValueOfLegs(), c.legs - lost, 1e-4f);
      }
    }
  }
}

// Death can be asked for by two routes, CallToDie and the contact's delayed step. Both are called
// again after the real throw, and neither may push, count or pulse a second time.
TEST(EnemiesTest, AKickedEnemyDiesOnceAndIsCountedOnce) {
  HazardRun run(EnemyAhead(), 0.5f);
  auto& contact = run.Get<EnemyInteractObj>("Enemy/Body");
  auto& enemy = run.Get<CharacterEnemy>("Enemy");
  auto& enemies = run.Get<EnemiesManager>("Enemies");
  RigidBody& body = run.Get<RigidBody>("Enemy/Body/Figure");
  // Capturing starts before the run does, so the one genuine throw is in the log and the expected
  // count is 1, not 0.
  LogCapture log;
  run.Run();
  ASSERT_TRUE(run.StepUntil([&] { return !body.IsKinematic(); }));
  const Vector3 thrown = body.Velocity();
  // The dead enemy is told to die again, and its contact's delayed step comes round once more.
  enemy.CallToDie();
  // Called directly instead of waiting for a timer. No physics step passes after the velocity was
  // noted, so gravity cannot change it and exact equality holds.
  contact.CommunicateAfterDelay();
  EXPECT_EQ(log.Count("CustomRagdoll ToPush ragdoll _coeffOfPower = 1"), 1) << "one throw only";
  EXPECT_EQ(body.Velocity(), thrown) << "no second push";
  EXPECT_EQ(enemies.GetCountOfKills(), 1);
  EXPECT_EQ(run.MediumPulses(), 1);
}

// All three enemies are placed in every row and only the manager's list differs, which separates
// being dead from being counted. The run is never started, so the only deaths are those the test
// orders.
TEST(EnemiesTest, TheKillCountCountsTheListsDeadOnRequestAndTheLogRepeatsItEveryPhysicsStep) {
  struct Case {
    const char* what;
    std::vector<std::string> listed;
    std::vector<std::string> killed;
    int kills;
  };
  const Case cases[] = {
      {"an empty list", {}, {}, 0},
      {"three alive", {"A", "B", "C"}, {}, 0},
      {"one dead of three", {"A", "B", "C"}, {"B"}, 1},
      {"a dead enemy not on the list is not counted", {"A", "C"}, {"B"}, 0},
      {"all three dead", {"A", "B", "C"}, {"A", "B", "C"}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string listed;
    // Builds the inside of a JSON array: A and C become "A", "C", and an empty list stays an empty
    // string, which gives an empty array.
    for (const std::string& name : c.listed) listed += (listed.empty() ? "\"" : ", \"") + name + "\"";
    HazardRun run(R"({"prefab": "prefabs/characters/enemy.json", "name": "A", "position": [-2, 0, 9]},
                     {"prefab": "prefabs/characters/enemy.json", "name": "B", "position": [0, 0, 9]},
                     {"prefab": "prefabs/characters/enemy.json", "name": "C", "position": [2, 0, 9]},
                     {"name": "Enemies", "components": {"EnemiesManager": {"currentEnemies": [)" +
                      listed + "]}}}",
                  0);
    auto& enemies = run.Get<EnemiesManager>("Enemies");
    EXPECT_EQ(enemies.currentMaxCount, static_cast<int>(c.listed.size()));
    // Killing does not touch the stored count: the log still says 0 after the next step, and only
    // GetCountOfKills brings it up to date.
    for (const std::string& name : c.killed) run.Get<CharacterEnemy>(name).CallToDie();
    LogCapture log;
    run.Steps(1);
    EXPECT_EQ(log.Count("EnemiesManager currentMaxKills = 0"), 1) << "not counted before it is asked";
    EXPECT_EQ(enemies.GetCountOfKills(), c.kills);
    // Needed for the rows that expect 0 kills, whose line reads the same before and after the
    // request; without clearing, the earlier step's line would make three instead of two.
    log.Clear();
    run.Steps(2);
    EXPECT_EQ(log.Count("EnemiesManager currentMaxKills = " + std::to_string(c.kills)), 2);
  }
}

// One step of a patrolling enemy, as seen from outside.
struct PatrolStep {
  float x;
  float yaw;  // degrees the moving root faces, 0 along +z
  bool walking;
};

// True at either end. The patrol spans 0.6 to each side of x 0, and the small margin absorbs
// rounding on arrival.
bool AtAnEnd(const PatrolStep& step) { return std::fabs(step.x) > 0.6f - 1e-4f; }

// Records every step first and judges the whole recording afterwards: the wait before setting off,
// then speed, facing and animation step by step, then the order of the ends, and last the length
// of one rest.
TEST(EnemiesTest, APatrolWalksToAnEndTurnsToFaceTheOtherRestsAndGoesBack) {
  HazardRun run(EnemyAhead(R"({"IsPatroling": true})"), 0);
  auto& enemy = run.Get<CharacterEnemy>("Enemy");
  auto& animator = run.Get<Animator>("Enemy/Body/Figure");
  Transform& root = run.Find("Enemy/Body")->GetTransform();
  // The ends are world positions, 0.6 to the left and right of where the enemy was placed, so they
  // keep its z of 3.
  EXPECT_EQ(enemy.leftVectorPosition, Vector3(-0.6f, 0, 3));
  EXPECT_EQ(enemy.rightVectorPosition, Vector3(0.6f, 0, 3));
  const int firstEnd = enemy.lerpValue;  // 0: the left end comes first

  std::vector<PatrolStep> steps;
  // The fixture has already advanced 22 steps by now, and the enemy's first wait began with them,
  // so they count towards it.
  const float firstFrameAt = Time::time - 22 * kStep;  // the fixture's first frame
  // 3000 steps of 0.02 s, which is one minute.
  for (int i = 0; i < 60 * 50; ++i) {
    run.Steps(1);
    const Vector3 forward = root.Rotation() * Vector3(0, 0, 1);
    // With x before z in atan2, facing +z gives 0, +x gives 90 and -x gives -90, the values the
    // walking check compares with.
    steps.push_back({root.Position().x, std::atan2(forward.x, forward.z) * kRadToDeg, animator.GetBool("IsWalk")});
  }
  // It stands where it was placed (facing the runner) for a random 1 to 4 s first.
  size_t firstMove = 0;
  while (firstMove < steps.size() && steps[firstMove].x == 0) ++firstMove;
  ASSERT_LT(firstMove, steps.size()) << "the patrol never set off";
  // Counts back from the end of the recording to the last step at rest. With 3000 steps and the
  // first move at index 100, 2900 steps are taken off, leaving the time at which index 99 ended.
  const float setOff = Time::time - firstFrameAt - (steps.size() - firstMove) * kStep;
  EXPECT_GE(setOff, 1 - kStep);
  EXPECT_LE(setOff, 4 + 0.5f + 2 * kStep) << "the wait and a half turn at most";

  std::vector<float> endsReached;
  for (size_t i = 1; i < steps.size(); ++i) {
    const PatrolStep& now = steps[i];
    const PatrolStep& before = steps[i - 1];
    EXPECT_LE(std::fabs(now.x), 0.6f + 1e-5f) << "step " << i << " left the patrol";
    const float moved = now.x - before.x;
    // 1.5 units a second over a step of 0.02 s is 0.03.
    EXPECT_LE(std::fabs(moved), 0.03f + 1e-5f) << "step " << i << " faster than moveSpeed";
    if (moved != 0) {
      // Walking, and facing the way it walks (it turned before it set off).
      EXPECT_TRUE(now.walking) << "step " << i;
      EXPECT_NEAR(now.yaw, moved > 0 ? 90 : -90, 0.1f) << "step " << i;
    }
    // Only the step that enters an end is noted, so a rest of many steps there adds one entry.
    if (AtAnEnd(now) && !AtAnEnd(before)) endsReached.push_back(now.x);
    // The arriving step itself still moved and may still show walking; the rule starts with the
    // first step that stands still.
    if (moved == 0 && i > firstMove + 1 && AtAnEnd(now)) {
      EXPECT_FALSE(now.walking) << "step " << i << " rests at an end";
    }
  }
  // One leg takes 1.2 / 1.5 = 0.8 s and a rest at most about 2 s. Four arrivals also keep the
  // unbounded searches further down inside the recording.
  ASSERT_GE(endsReached.size(), 4u) << "60 s is room for four legs of 1.2 at 1.5 a second and their rests";
  EXPECT_NEAR(endsReached[0], firstEnd == 0 ? -0.6f : 0.6f, 1e-4f) << "the end drawn at the first frame comes first";
  for (size_t i = 1; i < endsReached.size(); ++i)
    EXPECT_NEAR(endsReached[i], -endsReached[i - 1], 1e-4f) << "the ends alternate";

  // The rest at an end lasts from patrolDelaybetweenGoing (1 s) to 1.5 times that, plus the half turn.
  size_t arrival = firstMove;
  while (!AtAnEnd(steps[arrival]) || steps[arrival].x != steps[arrival + 1].x) ++arrival;
  // Arrival is the first step at an end whose successor has the same x, and leaving is the first
  // step with a different x. The difference in steps is the rest, so 75 steps would be 1.5 s.
  size_t leave = arrival + 1;
  while (steps[leave].x == steps[arrival].x) ++leave;
  const float rest = (leave - arrival) * kStep;
  EXPECT_GE(rest, 1 - kStep);
  EXPECT_LE(rest, 1.5f + 0.5f + 2 * kStep);
}

TEST(EnemiesTest, ADeadEnemyStopsItsPatrolAndIgnoresOrdersToAttack) {
  HazardRun run(EnemyAhead(R"({"IsPatroling": true})"), 0);
  auto& enemy = run.Get<CharacterEnemy>("Enemy");
  auto& animator = run.Get<Animator>("Enemy/Body/Figure");
  Transform& root = run.Find("Enemy/Body")->GetTransform();
  // 300 steps are 6 s, longer than the longest first wait of 4 s plus the half turn.
  ASSERT_TRUE(run.StepUntil([&] { return root.Position().x != 0; }, 300));
  // At 0.03 a step this is at most 0.18 from the start, well short of the end at 0.6, so the death
  // interrupts a walk and not a rest.
  run.Steps(5);  // mid-way along a leg
  ASSERT_TRUE(enemy.patrolProcedureProcedure.IsRunning());
  enemy.CallToDie();
  const Vector3 where = root.Position();
  // Six seconds outlast any rest, so a patrol that was still going would have shown itself by
  // moving.
  run.Steps(300);
  EXPECT_EQ(root.Position(), where) << "a thrown enemy's root stays put";
  EXPECT_FALSE(enemy.patrolProcedureProcedure.IsRunning());
  animator.ClearHistory();
  enemy.CallAttackSomething(&run.player->Owner());
  EXPECT_FALSE(enemy.isAttackTrigger);
  EXPECT_EQ(Triggers(animator, "IsAttack"), 0);
}

TEST(EnemiesTest, AStandingEnemyOrAPatrolWithoutEndsStaysWhereItWasPlaced) {
  const char* cases[] = {R"({"IsPatroling": false})",
                         R"({"IsPatroling": true, "patrolLeftPoint": null, "patrolRightPoint": null})"};
  for (const char* settings : cases) {
    SCOPED_TRACE(settings);
    LogCapture log;
    HazardRun run(EnemyAhead(settings), 0);
    Transform& root = run.Find("Enemy/Body")->GetTransform();
    const Quaternion facing = root.Rotation();
    // Eight seconds, past the longest wait before a patrol sets off. Position and facing are then
    // compared exactly, because nothing should have written to them.
    run.Steps(8 * 50);
    EXPECT_EQ(root.Position(), Vector3(0, 0, 3));
    EXPECT_EQ(root.Rotation(), facing);
    EXPECT_FALSE(run.Get<CharacterEnemy>("Enemy").patrolProcedureProcedure.IsRunning());
  }
}

// The meshes an enemy's figure draws (its weapon's included).
std::vector<std::string> DrawnMeshes(SceneObject& figure) {
  std::vector<std::string> names;
  // An explicit stack walks the whole subtree, the figure itself included. The order is the same
  // for equal hierarchies, which the seed test relies on when it compares lists.
  std::vector<Transform*> open{&figure.GetTransform()};
  while (!open.empty()) {
    Transform* t = open.back();
    open.pop_back();
    if (const MeshRenderer* drawn = t->Owner().GetComponent<MeshRenderer>(); drawn && drawn->mesh)
      names.push_back(drawn->mesh->Name());
    for (Transform* child : t->Children()) open.push_back(child);
  }
  return names;
}

// Weapons and blob shadows belong to no look and are skipped; any other mesh must start with the
// look's name and a dot. Exactly eight such parts are required, so a figure that draws nothing, or
// lacks a part, fails too.
bool AllFrom(const std::vector<std::string>& meshes, const std::string& look) {
  int parts = 0;
  for (const std::string& mesh : meshes) {
    if (mesh.rfind("EnemyWeapon.", 0) == 0 || mesh.rfind("BlobShadow", 0) == 0) continue;
    if (mesh.rfind(look + ".", 0) != 0) return false;
    ++parts;
  }
  return parts == 8;  // torso, head, two upper arms, two forearms, two legs
}

class SkinPoolTest : public ::testing::Test, FreshGameState {
 protected:
  // The component types must be registered before LoadLevel reads scene text that names them.
  SkinPoolTest() { RegisterShippedGame(); }

  /// A level scene with a skin pool and one standing enemy.
  Scene& LoadLevel(const std::string& name, const std::string& skins, const std::string& weapons) {
    // Skins and weapons are pasted into JSON arrays, so each is a comma-separated list of quoted
    // names, or empty for an empty array. Every loading fault becomes a test failure, and one
    // frame passes before the scene is handed back.
    Scene& scene = runtime.Scenes().CreateScene(name);
    const std::string text = R"({"objects": [
      {"name": "Skins", "components": {"SkinRandomManager": {"skinsMeshEnemy": [)" +
                             skins + R"(], "skinsWeapons": [)" + weapons + R"(]}}},
      {"prefab": "prefabs/characters/enemy.json", "name": "Enemy", "position": [0, 0, 3]}]})";
    for (const std::string& fault :
         LoadSceneText(scene, ContentFolder(testing_support::ShippedContentDir()), name + ".json", text))
      ADD_FAILURE() << fault;
    runtime.Frame(kStep);
    return scene;
  }
  SceneObject& FigureOf(Scene& scene) {
    for (SceneObject* top : scene.RootObjects())
      if (top->Name() == "Enemy") return top->GetTransform().Find("Body/Figure")->Owner();
    // The function returns a reference and has nothing to return here, so it records the failure
    // and ends the process.
    ADD_FAILURE() << "no enemy in " << scene.Name();
    std::abort();
  }
  void Unload(Scene& scene) {
    // The unload is asynchronous, so frames must pass before callers may take the level as gone.
    runtime.Scenes().UnloadSceneAsync(scene);
    runtime.Frame(kStep);
    runtime.Frame(kStep);
  }

  Runtime runtime;
};

TEST_F(SkinPoolTest, EnemiesWearOnlyWhatThePoolHolds) {
  struct Case {
    const char* skins;
    const char* weapons;
    const char* look;
    const char* weapon;  // nullptr for empty hands
  };
  const Case cases[] = {
      {R"("Knight")", R"("Sword")", "Enemy.Knight", "EnemyWeapon.Sword"},
      {R"("Punk")", R"("None")", "Enemy.Punk", nullptr},
      {R"("Pirate")", "", "Enemy.Pirate", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.look);
    // The pool outlives its level, so without this the Knight pool of the first row would go on
    // dressing the enemies of the later rows.
    ForgetAllSingletons();
    Scene& level = LoadLevel("Level", c.skins, c.weapons);
    const std::vector<std::string> meshes = DrawnMeshes(FigureOf(level));
    EXPECT_TRUE(AllFrom(meshes, c.look)) << testing::PrintToString(meshes);
    // For empty hands the search is for "-", which matches no mesh, so the count is 0 and armed
    // stays false.
    const bool armed = std::count(meshes.begin(), meshes.end(), std::string(c.weapon ? c.weapon : "-")) == 1;
    EXPECT_EQ(armed, c.weapon != nullptr) << testing::PrintToString(meshes);
    Unload(level);
  }
}

// The first pool is followed by pointer through its level's unload and through a second level with
// different skins. The second enemy in Knight and Axe shows that the old pool was used, not merely
// kept.
TEST_F(SkinPoolTest, ThePoolOutlivesALevelLoadAndALaterLevelsPoolGoesWithItsLevel) {
  Scene& first = LoadLevel("Level 2", R"("Knight")", R"("Axe")");
  SkinRandomManager* pool = SkinRandomManager::Instance();
  ASSERT_NE(pool, nullptr);
  Unload(first);
  ASSERT_EQ(SkinRandomManager::Instance(), pool) << "the pool survives its level's unload";
  EXPECT_EQ(pool->skinsMeshEnemy, std::vector<art::EnemySkin>{art::EnemySkin::Knight});
  EXPECT_EQ(pool->skinsWeapons, std::vector<art::EnemyWeapon>{art::EnemyWeapon::Axe});

  // The next level brings a pool of its own: its enemies still wear the first pool's skins.
  Scene& second = LoadLevel("Level 3", R"("Punk")", R"("Club")");
  EXPECT_EQ(SkinRandomManager::Instance(), pool);
  const std::vector<std::string> meshes = DrawnMeshes(FigureOf(second));
  EXPECT_TRUE(AllFrom(meshes, "Enemy.Knight")) << testing::PrintToString(meshes);
  EXPECT_EQ(std::count(meshes.begin(), meshes.end(), std::string("EnemyWeapon.Axe")), 1);
  // A Ref turns false once its component is destroyed, so it can be asked after the unload, when a
  // plain pointer would dangle.
  Ref<SkinRandomManager> later;
  for (SceneObject* top : second.RootObjects())
    if (top->Name() == "Skins") later = Ref<SkinRandomManager>(top->GetComponent<SkinRandomManager>());
  ASSERT_TRUE(later) << "the later pool stays in its level";
  Unload(second);
  EXPECT_FALSE(later) << "and goes with it";
  EXPECT_EQ(SkinRandomManager::Instance(), pool);
}

TEST_F(SkinPoolTest, TheSameSeedDressesTheSameCrowd) {
  // Singletons are forgotten once per crowd, not per level, so the first level's pool dresses all
  // six enemies and the draws continue one random sequence. The seed is set before the first load,
  // so every draw made while loading follows from it.
  auto crowd = [&](uint32_t seed) {
    ForgetAllSingletons();
    Random::InitState(seed);
    std::vector<std::string> drawn;
    for (int i = 0; i < 6; ++i) {
      Scene& level =
          LoadLevel("Level", R"("Brawler", "Bandit", "Knight", "Pirate", "Punk")", R"("None", "Club", "Sword", "Axe")");
      for (const std::string& mesh : DrawnMeshes(FigureOf(level))) drawn.push_back(mesh);
      Unload(level);
    }
    return drawn;
  };
  const std::vector<std::string> once = crowd(5);
  EXPECT_EQ(crowd(5), once);
  // Five skins and four weapons give twenty outfits for each of six enemies, so two seeds agreeing
  // throughout is very unlikely, though a change in how draws are made could in principle bring it
  // about.
  EXPECT_NE(crowd(6), once) << "the skins come from the seeded random source";
}

}  // namespace
