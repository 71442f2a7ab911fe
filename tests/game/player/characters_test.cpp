// The runner's characters from the game's prefabs: selection and switching, requests reaching every
// character (hidden ones too), the boss-fight hits, the run clip chosen by leg length, the lean, and
// the humanoid clips the characters' animators play.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/anim/animator_state_graph.h"
#include "game/art/humanoid_clips.h"
#include "game/art/humanoid_model.h"
#include "game/player/characters_player_controller.h"
#include "tests/game/game_fixture.h"
#include "tests/game/player/runner_scene.h"

using namespace engine;
using namespace art;

namespace {

// A target of hits that counts what reaches it.
class Dummy : public Component, public IDamageable {
 public:
  // Both lists grow together, so one index in `powers` and `positions` describes the same hit.
  void TakeDamage(float _argPower, Vector3 _positionDamage) override {
    powers.push_back(_argPower);
    positions.push_back(_positionDamage);
  }
  std::vector<float> powers;
  std::vector<Vector3> positions;
};

// FreshGameState stands before RunnerScene in the list of bases, so it is constructed first and
// destroyed last, around the whole life of the scene.
class CharactersTest : public ::testing::Test, FreshGameState, public runner_scene::RunnerScene {
 protected:
  CharactersTest() {
    Load(runner_scene::kCharacters);
    holder = &Get<CharactersPlayerController>("Characters");
    a = &Get<CharacterPlayer>("Characters/RunnerA");
    b = &Get<CharacterPlayer>("Characters/RunnerB");
  }
  // Needs at least one earlier request, since back() has no meaning on an empty history.
  static const AnimatorRecord& Last(const CharacterPlayer& character) {
    return character.currentAnimator->History().back();
  }
  // The character's controller has to be an AnimatorStatePlayer, as the result of the cast is
  // dereferenced directly.
  static AnimatorStatePlayer& Player(const CharacterPlayer& character) {
    return *dynamic_cast<AnimatorStatePlayer*>(character.currentAnimator->Controller());
  }

  CharactersPlayerController* holder = nullptr;
  CharacterPlayer* a = nullptr;
  CharacterPlayer* b = nullptr;
};

TEST_F(CharactersTest, TheFirstCharacterIsSelectedOnlyWhenAskedForAndOnlyTheSelectedOneLeans) {
  EXPECT_FALSE(holder->currentCharacterPlayer);
  // Sent before anything has asked for a character: the lean reaches nobody and does not itself
  // make a selection.
  holder->SetFkOffsetCharacter({1, 0});
  EXPECT_EQ(a->roamingCharacter->targetOffset, Vector3(0)) << "no character is selected yet";

  // Reading the legs is what selects here: the question needs a current character, so the holder
  // picks one and keeps it.
  EXPECT_EQ(holder->GetValueOfLegs(), 0);
  EXPECT_EQ(holder->currentCharacterPlayer.Get(), a);
  EXPECT_TRUE(a->Owner().ActiveSelf());
  EXPECT_FALSE(b->Owner().ActiveSelf()) << "selecting activates nothing";

  holder->SetFkOffsetCharacter({1, 0});
  // A sideways input on x becomes a roll about z, and the hidden character gets none of it.
  EXPECT_GT(a->roamingCharacter->targetOffset.z, 0);
  EXPECT_EQ(b->roamingCharacter->targetOffset, Vector3(0));
}

TEST_F(CharactersTest, WithoutASelectionTheShownCharacterIsTakenWhereverItStandsInTheList) {
  // The runner's list starts with its hidden look, so that the character upgrade's first level picks
  // the look it shows; until the upgrade selects, the shown one is the one asked for.
  holder->charactersList = {Ref<CharacterPlayer>(b), Ref<CharacterPlayer>(a)};
  EXPECT_EQ(holder->CurrentCharacterPlayer(), a);
  EXPECT_FALSE(b->Owner().ActiveSelf()) << "selecting activates nothing";

  // Clearing the selection makes the next question choose again, now with both characters hidden.
  holder->currentCharacterPlayer = {};
  a->Owner().SetActive(false);
  EXPECT_EQ(holder->CurrentCharacterPlayer(), b) << "with none shown, the first of the list";
  EXPECT_FALSE(b->Owner().ActiveSelf());
}

TEST_F(CharactersTest, ChangingTheCharacterShowsExactlyTheChosenOneAndABadIndexChangesNothing) {
  holder->CallToChangeCharacter(1);
  EXPECT_FALSE(a->Owner().ActiveSelf());
  EXPECT_TRUE(b->Owner().ActiveSelf());
  EXPECT_EQ(holder->CurrentCharacterPlayer(), b);
  // RunnerB has been inactive since loading, so its body parts have to come from the activation
  // just made, without any frame in between.
  ASSERT_TRUE(b->GetComponent<HumanoidModel>()->Parts().model) << "the hidden look is built when first shown";

  // With two characters, 2 is the first index past the end and -1 the last one before the start.
  for (int bad : {2, -1}) {
    holder->CallToChangeCharacter(bad);
    EXPECT_TRUE(b->Owner().ActiveSelf()) << bad;
    EXPECT_EQ(holder->CurrentCharacterPlayer(), b) << bad;
  }
  holder->CallToChangeCharacter(0);
  EXPECT_TRUE(a->Owner().ActiveSelf());
  EXPECT_FALSE(b->Owner().ActiveSelf());
}

TEST_F(CharactersTest, APercentChangeReachesEveryCharacterSoTheNextOneShowsTheSameLegs) {
  holder->CallSetValueLegsPercent(40);
  EXPECT_FLOAT_EQ(a->currentLegs->targetCoeffOfLegs(), 0.4f);
  EXPECT_FLOAT_EQ(b->currentLegs->targetCoeffOfLegs(), 0.4f) << "hidden characters take it too";
  // These steps give the legs time to reach their target; the checks below expect the settled
  // value, not one on the way.
  Steps(22);
  holder->CallToChangeCharacter(1);
  // The character just shown gets its own time to settle. It was given the target while hidden, so
  // no new percent is sent.
  Steps(22);
  EXPECT_FLOAT_EQ(b->GetValueOfLegs(), a->GetValueOfLegs());
  const Humanoid& shown = b->GetComponent<HumanoidModel>()->Parts();
  // With 40 percent the height scale is 0.7 + 0.6 * 1.3 * 0.4 = 1.012, and the blend shape weight
  // below is 100 * 1.3 * 0.4 = 52.
  EXPECT_FLOAT_EQ(shown.model->GetTransform().LocalScale().y, 0.7f + 0.6f * 1.3f * 0.4f);
  EXPECT_FLOAT_EQ(shown.legMeshL->GetBlendShapeWeight(0), 100 * 1.3f * 0.4f);
}

TEST_F(CharactersTest, TheSelectedCharactersBlendCoefficientScalesTheLegWeight) {
  a->coeffOfCharacterBlendShape = 0.5f;
  // Called for its side effect: it selects RunnerA, so that its coefficient is the one in force
  // when the percent arrives.
  holder->CurrentCharacterPlayer();
  holder->CallSetValueLegsPercent(50);
  Steps(22);
  // 50 percent gives 1.3 * 0.5 = 0.65, and the coefficient halves the weight from 65 to 32.5.
  EXPECT_FLOAT_EQ(a->GetComponent<HumanoidModel>()->Parts().legMeshR->GetBlendShapeWeight(0), 0.5f * 100 * 0.65f);
}

TEST_F(CharactersTest, BossFightHitsStrikeTheTargetOncePerCharacterAndAlternateTheirAnimation) {
  Dummy& boss = runtime.CreateObject("Boss").AddComponent<Dummy>();
  holder->CallSetTargetInterface(&boss);
  for (int hit = 0; hit < 3; ++hit) holder->CallToHitTarget();
  // Three requests times two characters: the hidden one strikes as well, and RunnerA's hit is the
  // first recorded.
  ASSERT_EQ(boss.powers.size(), 6u);
  EXPECT_FLOAT_EQ(boss.powers[0], a->damageValue);
  EXPECT_EQ(boss.positions[0], a->GetTransform().Position());
  for (const CharacterPlayer* character : {a, b}) {
    std::vector<std::string> hits;
    for (const AnimatorRecord& record : character->currentAnimator->History()) hits.push_back(record.parameter);
    // Each character counts its own hits and picks the animation by that count, so both show the
    // same sequence: counts 0 and 2 give IsHit1, count 1 gives IsHit2.
    EXPECT_EQ(hits, (std::vector<std::string>{"IsHit1", "IsHit2", "IsHit1"}));
    EXPECT_EQ(character->currentIndexOfHits(), 3);
  }
  Destroy(boss.Owner());
  // The step lets the destruction take effect while the holder still has the target it was given.
  // From here on `boss` must not be read, so the last check looks at the character's counter
  // instead.
  Steps(1);
  holder->CallToHitTarget();
  EXPECT_EQ(a->currentIndexOfHits(), 4) << "a destroyed target is no target; the hit still plays";
}

TEST_F(CharactersTest, EveryRequestReachesEveryCharacterAsItsAnimatorParameter) {
  using Kind = AnimatorParameterKind;
  struct Case {
    const char* what;
    std::function<void()> call;
    const char* parameter;
    Kind kind;
    bool value;
  };
  // Each row is checked against the latest record only, so neighbouring rows must differ in
  // parameter or value. Otherwise a request that recorded nothing would pass on the record of the
  // row before; run and stop share IsWalk but differ in the value.
  const std::vector<Case> flags = {
      {"run", [&] { holder->CallSetToRunTrigger(true); }, "IsWalk", Kind::Bool, true},
      {"stop", [&] { holder->CallSetToRunTrigger(false); }, "IsWalk", Kind::Bool, false},
      {"jump", [&] { holder->CallSetJumptrigger(true); }, "IsJumpTrigger", Kind::Trigger, true},
      {"hover", [&] { holder->CallToFlyIdle(true); }, "IsFlyIdle", Kind::Bool, true},
      {"wall", [&] { holder->CallToWallDestroy(); }, "IsRunKickForward", Kind::Trigger, true},
      {"enemy", [&] { holder->CallToNpcEnemyHit(); }, "IsRunKickRound", Kind::Trigger, true},
      {"finish", [&] { holder->CallToFatalityKill(); }, "IsFatalityKick", Kind::Trigger, true},
  };
  for (const Case& c : flags) {
    SCOPED_TRACE(c.what);
    c.call();
    for (const CharacterPlayer* character : {a, b}) {
      const AnimatorRecord& last = Last(*character);
      EXPECT_EQ(last.parameter, c.parameter);
      EXPECT_EQ(last.kind, c.kind);
      EXPECT_EQ(last.value, c.value);
    }
  }
  // The history's length is compared because the latest record would look the same whether or not
  // the call was ignored.
  const size_t before = a->currentAnimator->History().size();
  holder->CallSetJumptrigger(false);
  EXPECT_EQ(a->currentAnimator->History().size(), before) << "the end of a jump sets nothing";

  Steps(1);  // the shown character's first frame puts its ragdoll into the animated state
  // The death reaches the hidden character too, but the ragdoll and the animator are checked only
  // on the shown one, which has had its first frame.
  holder->CallToDie();
  EXPECT_FALSE(a->IsInAlive());
  EXPECT_FALSE(b->IsInAlive());
  EXPECT_FALSE(a->currentCustomRagdoll->rigidBodiesComponents[0]->IsKinematic()) << "the body falls and is thrown";
  EXPECT_FALSE(a->currentAnimator->IsEnabled());
}

TEST_F(CharactersTest, TheRunClipIsChosenByTheLegsCoefficientInEqualShares) {
  CustomOverrideAnimator& overrider = *a->currentAnimOverrider;
  // A request before the first frame must be harmless: there is no override controller yet to put
  // a clip into.
  overrider.CallAnimationByCoeff(1);
  EXPECT_FALSE(overrider.animatorOverrideController) << "made at the first frame";
  Steps(1);
  ASSERT_TRUE(overrider.animatorOverrideController);

  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    int clips;
    float coeff;
    const char* clip;
  };
  // With n clips the expected one is at coefficient * n rounded down and held within the list:
  // 0.34 * 3 = 1.02 gives the second, 0.67 * 3 = 2.01 the third. Values below 0 and NaN give the
  // first clip, values above 1 the last, so 1.2 with two clips is the second.
  const Case cases[] = {
      {3, -0.3f, humanoid_clips::kRunShort}, {3, 0.33f, humanoid_clips::kRunShort},
      {3, 0.34f, humanoid_clips::kRun},      {3, 0.66f, humanoid_clips::kRun},
      {3, 0.67f, humanoid_clips::kRunLong},  {3, 1.56f, humanoid_clips::kRunLong},
      {3, nan, humanoid_clips::kRunShort},   {2, 1.2f, humanoid_clips::kRun},
      {2, 0.49f, humanoid_clips::kRunShort},
  };
  // This has to be a copy: the loop refills the overrider's own list from it, and a reference
  // would lose the third clip and read from the list being overwritten.
  const auto all = overrider.animationsClip;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.clips << " clips, coefficient " << c.coeff);
    overrider.animationsClip.assign(all.begin(), all.begin() + c.clips);
    overrider.CallAnimationByCoeff(c.coeff);
    ASSERT_TRUE(overrider.animatorOverrideController->GetClip(humanoid_clips::kRun));
    // The lookup goes by the clip being replaced, so kRun is the key in every row and the name of
    // the result tells which clip stands in for it.
    EXPECT_EQ(overrider.animatorOverrideController->GetClip(humanoid_clips::kRun)->Name(), c.clip);
    EXPECT_EQ(a->currentAnimator->GetRuntimeAnimatorController(), overrider.animatorOverrideController);
  }
}

TEST_F(CharactersTest, TheRunningCharacterPlaysTheStrideOfItsLegsFromBeforeEachChange) {
  Steps(1);
  holder->CallSetToRunTrigger(true);
  // The clip is chosen by the value the legs have before the change, so it lags one change behind:
  // going from 0 to 80 percent still picks the short stride, and the change back to 0 picks by 0.8
  // * 3 = 2.4, the third clip.
  holder->CallSetValueLegsPercent(80);
  Steps(22);
  EXPECT_EQ(Player(*a).CurrentStateName(), "Run");
  EXPECT_EQ(Player(*a).CurrentClip()->Name(), humanoid_clips::kRunShort) << "chosen by 0, the value before the change";
  const float stateTime = Player(*a).StateTime();
  holder->CallSetValueLegsPercent(0);
  // One step is enough, because the clip is swapped with the request and does not wait for the
  // legs to shrink.
  Steps(1);
  EXPECT_EQ(Player(*a).CurrentClip()->Name(), humanoid_clips::kRunLong) << "chosen by 0.8";
  EXPECT_EQ(Player(*a).CurrentStateName(), "Run");
  EXPECT_GT(Player(*a).StateTime(), stateTime) << "swapping the clip keeps the run going";
}

TEST_F(CharactersTest, TheLeanSettlesAtAboutSeventyTwoDegreesPerUnitAndShortInputsOnlyLetItDecay) {
  RoamingCharacter& lean = *a->roamingCharacter;
  for (int step = 0; step < 400; ++step) lean.SetFkOffsetCharacter({0.1f, 0.3f});
  // Each call adds 140 * 0.1 * 0.05 = 0.7 and keeps 0.95 * 0.95 = 0.9025 of the old lean. It rests
  // where both balance: 0.7 / 0.0975, about 7.18 degrees for an input of 0.1. After 400 calls
  // nothing noticeable is left of the start.
  const float settled = 140 * 0.1f * 0.05f / (1 - 0.95f * 0.95f);
  EXPECT_NEAR(lean.targetOffset.z, settled, 1e-3f);
  EXPECT_NEAR(lean.targetOffset.x, settled / 140, 1e-4f);
  EXPECT_EQ(lean.characterFkOffset->offset, lean.targetOffset) << "handed to the bones every call";

  const Vector3 before = lean.targetOffset;
  // The length is sqrt(0.012² + 0.016²) = 0.02. Such an input adds nothing and the lean loses only
  // one factor of 0.95, so z goes from about 7.18 to 6.82.
  lean.SetFkOffsetCharacter({0.012f, 0.016f});  // length 0.02: not above the threshold
  EXPECT_NEAR(lean.targetOffset.z, before.z * 0.95f, 1e-4f);
  EXPECT_NEAR(lean.targetOffset.y, before.y * 0.95f, 1e-6f);
}

TEST_F(CharactersTest, EveryClipOfTheFighterGraphTurnsBonesTheHumanoidHas) {
  const Humanoid& body = a->GetComponent<HumanoidModel>()->Parts();
  std::vector<std::shared_ptr<AnimationClip>> clips;
  for (const AnimatorState& state : RegisterHumanoidAnimations()->States()) clips.push_back(state.clip);
  // These two play in place of the run clip through the override, so walking the graph's states is
  // not enough to be sure of checking them.
  for (const char* run : {humanoid_clips::kRunShort, humanoid_clips::kRunLong})
    clips.push_back(AnimationClip::Find(run));
  for (const auto& clip : clips) {
    // Stops the test on a missing clip before its name and tracks are read.
    ASSERT_TRUE(clip);
    SCOPED_TRACE(clip->Name());
    EXPECT_FALSE(clip->Tracks().empty());
    for (const BoneTrack& track : clip->Tracks()) {
      bool found = false;
      // A track refers to its bone by name, so the match is made with the names of the model's
      // objects; a misspelt track would otherwise leave its bone still without any error.
      for (const Ref<Transform>& bone :
           {body.hips, body.spine, body.head, body.armL, body.armR, body.forearmL, body.forearmR, body.legL, body.legR})
        found = found || bone->Owner().Name() == track.bone;
      EXPECT_TRUE(found) << track.bone;
    }
  }
  // Every trigger the fighters and the player's hits use leads somewhere.
  for (const char* trigger :
       {Character::animIsAttack, Character::animIsTakeDamage, Character::animIsFightIdle, Character::animIsStun,
        Character::animIsFatalityKick, Character::animIsRunKickRound, Character::animIsRunKickForward,
        Character::animIsJumpTrigger, CharacterPlayer::IsHitFly[0], CharacterPlayer::IsHitFly[1]}) {
    // A trigger that appears in no transition's condition could be set without ever changing the
    // state, so one condition anywhere in the graph is what each of them needs.
    bool used = false;
    for (const AnimatorTransition& transition : RegisterHumanoidAnimations()->Transitions())
      for (const AnimatorCondition& condition : transition.conditions) used = used || condition.parameter == trigger;
    EXPECT_TRUE(used) << trigger;
  }
}

}  // namespace
