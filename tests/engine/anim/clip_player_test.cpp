// Clips, state graphs, override controllers and forward-kinematics offsets: keys sampled through
// and between, loops wrapped and held clips held, bones posed from their rest poses and handed back
// to rest, transitions on triggers, bools and clip ends, clip swaps that keep the state, and offsets
// that sit on top of the pose without piling up.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_override_controller.h"
#include "engine/anim/animator_state_graph.h"
#include "engine/anim/fk_offset.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"

using namespace engine;

namespace {

constexpr float kStep = 0.1f;  // frames of a tenth of a second keep the clip times round

// Turns the x angle into the range from -180 to 180, so that it can be compared with signed key
// values: 320 degrees becomes -40, while 40 stays 40.
float AngleX(const Quaternion& q) {
  const Vector3 e = ToEulerDegrees(q);
  return e.x > 180 ? e.x - 360 : e.x;
}

TEST(AnimationClipTest, KeysAreMetExactlyAndJoinedSmoothlyLoopsWrapAndHeldClipsHold) {
  // With keys at 0 and 0.5 in a loop of one second, the second half has no key of its own. It
  // joins the last key back to the first, which is why 0.75 s gives 0, halfway from 40 to -40.
  auto loop = AnimationClip::Create("Test.Loop", 1, true);
  loop->AddRotationKey("Leg", 0.5f, {40, 0, 0});
  loop->AddRotationKey("Leg", 0, {-40, 0, 0});  // keys may come in any order
  // The keys leave a gap at both ends. Before 0.2 s the first key's value holds, and after 0.8 s
  // the last one's.
  auto held = AnimationClip::Create("Test.Held", 1, false);
  held->AddOffsetKey("Hips", 0.2f, {0, 1, 0});
  held->AddOffsetKey("Hips", 0.8f, {0, 3, 0});
  const BoneTrack& leg = *loop->FindTrack("Leg");
  const BoneTrack& hips = *held->FindTrack("Hips");
  EXPECT_EQ(loop->FindTrack("Arm"), nullptr);

  struct Case {
    const AnimationClip* clip;
    const BoneTrack* track;
    float seconds;
    float value;  // leg angle about x, or the hips' height
  };
  // The loop wraps in both directions: 2.5 s and -0.5 s both land on 0.5 s and give 40, and 1 s is
  // the same as 0. The held clip stays within its ends instead: 7 s gives 3 and -1 s gives 1. Its
  // middle, 0.5 s, lies halfway between the keys and gives 2.
  const Case cases[] = {
      {loop.get(), &leg, 0, -40},    {loop.get(), &leg, 0.5f, 40}, {loop.get(), &leg, 0.25f, 0},
      {loop.get(), &leg, 0.75f, 0},  {loop.get(), &leg, 1, -40},   {loop.get(), &leg, 2.5f, 40},
      {loop.get(), &leg, -0.5f, 40}, {held.get(), &hips, 0, 1},    {held.get(), &hips, 0.2f, 1},
      {held.get(), &hips, 0.5f, 2},  {held.get(), &hips, 0.8f, 3}, {held.get(), &hips, 1, 3},
      {held.get(), &hips, 7, 3},     {held.get(), &hips, -1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.clip->Name() << " at " << c.seconds);
    // LocalTime does the wrapping or holding and Sample expects its result, so running time has to
    // go through both in this order.
    const BonePose pose = c.clip->Sample(*c.track, c.clip->LocalTime(c.seconds));
    const float value = c.track == &leg ? AngleX(pose.rotation) : pose.offset.y;
    EXPECT_NEAR(value, c.value, 1e-3f);
  }
  // Between keys the curve eases: a quarter of the way in a loop of two keys is past a quarter.
  EXPECT_GT(AngleX(loop->Sample(leg, 0.125f).rotation), -40 + 80 * 0.125f);
  // Create also registers the clip under its name, and Find hands back the same shared clip, not a
  // copy.
  EXPECT_EQ(AnimationClip::Find("Test.Loop"), loop);
}

TEST(AnimationClipTest, APoseSampledAgainIsTheOneSampledAfreshThroughNewKeysAndCopiedTracks) {
  auto clip = AnimationClip::Create("Test.Kept", 1, true);
  clip->AddRotationKey("Leg", 0, {-40, 0, 0});
  clip->AddRotationKey("Leg", 0.5f, {40, 0, 0});
  clip->AddOffsetKey("Hips", 0, {0, 1, 0});
  const BoneTrack* leg = clip->FindTrack("Leg");
  const BoneTrack* hips = clip->FindTrack("Hips");
  const float legAt = AngleX(clip->Sample(*leg, 0.25f).rotation);
  EXPECT_NEAR(AngleX(clip->Sample(*leg, 0.25f).rotation), legAt, 1e-6f);
  EXPECT_NEAR(AngleX(clip->Sample(*leg, 0.5f).rotation), 40, 1e-3f) << "another time";
  EXPECT_NEAR(clip->Sample(*hips, 0.5f).offset.y, 1, 1e-6f) << "each track its own";

  // New keys: at the same times, the same tracks, the poses are new.
  clip->AddRotationKey("Leg", 0.5f, {80, 0, 0});
  clip->AddOffsetKey("Hips", 0.5f, {0, 3, 0});
  EXPECT_NEAR(AngleX(clip->Sample(*leg, 0.5f).rotation), 80, 1e-3f);
  EXPECT_NEAR(clip->Sample(*hips, 0.5f).offset.y, 3, 1e-6f) << "one key no more: it moves with the time";
  EXPECT_NEAR(clip->Sample(*hips, 0).offset.y, 1, 1e-6f);

  // A copy of a track, changed, samples as it is and leaves the clip's own alone.
  BoneTrack copy = *leg;
  copy.rotation = {{0, {10, 0, 0}}};
  EXPECT_NEAR(AngleX(clip->Sample(copy, 0.5f).rotation), 10, 1e-3f);
  EXPECT_NEAR(AngleX(clip->Sample(*leg, 0.5f).rotation), 80, 1e-3f);
}

TEST(AnimationClipTest, PosesKeptForSeveralTimesAreTheOnesSampledAfreshInAnyOrder) {
  // Groups of figures take turns at a clip; more of them than the clip keeps poses for, too.
  auto clip = AnimationClip::Create("Test.KeptTimes", 2, true);
  for (float t : {0.0f, 0.4f, 1.1f, 1.5f}) clip->AddRotationKey("Arm", t, {40 * t - 30, 10 * t, -5 * t});
  for (float t : {0.0f, 0.9f}) clip->AddOffsetKey("Arm", t, {0, 0.1f * t, t});
  clip->AddRotationKey("Head", 0, {5, 0, 0});
  const float times[] = {0.1f, 0.3f, 0.1f, 0.7f, 1.9f, 0.3f, 1.2f, 0.5f, 0.1f, 0.3f, 1.9f, 0.1f, 0.0f};
  auto expectFresh = [&](const char* when) {
    for (const BoneTrack& track : clip->Tracks()) {
      const BoneTrack copy = track;  // a copy is always sampled afresh
      for (float t : times) {
        const BonePose kept = clip->Sample(track, t), fresh = clip->Sample(copy, t);
        EXPECT_EQ(kept.rotation, fresh.rotation) << when << ": " << track.bone << " at " << t;
        EXPECT_EQ(kept.offset, fresh.offset) << when << ": " << track.bone << " at " << t;
      }
    }
  };
  expectFresh("first keys");
  clip->AddRotationKey("Arm", 0.7f, {0, 90, 0});
  clip->AddRotationKey("Head", 1, {-5, 0, 0});
  expectFresh("after new keys");
}

TEST(AnimationClipTest, AHintedSearchFindsWhatAPlainOneFindsWhateverTheHint) {
  auto clip = AnimationClip::Create("Test.Hinted", 1, true);
  for (const char* bone : {"Hips", "Spine", "Head"}) clip->AddRotationKey(bone, 0, {0, 0, 0});
  struct Case {
    const char* bone;
    size_t hint;
    size_t hintAfter;
  };
  const Case cases[] = {
      {"Head", 2, 2},    // right already
      {"Head", 0, 2},    // another bone's track
      {"Spine", 99, 1},  // past the end
      {"Arm", 1, 1},     // no track: the hint is left alone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bone);
    size_t hint = c.hint;
    EXPECT_EQ(clip->FindTrack(c.bone, hint), clip->FindTrack(c.bone));
    EXPECT_EQ(hint, c.hintAfter);
  }
  // A track added later is found through a hint taken before it came.
  size_t hint = 2;
  clip->AddOffsetKey("Arm", 0, {0, 1, 0});
  ASSERT_NE(clip->FindTrack("Arm", hint), nullptr);
  EXPECT_EQ(clip->FindTrack("Arm", hint)->bone, "Arm");
  EXPECT_EQ(hint, 3u);
}

// A model with bones under its animator, and a graph of three states.
class StateGraphTest : public ::testing::Test {
 protected:
  // Builds Model with Body below it, and Leg and Arm below Body, so the clips must reach bones two
  // levels down by name. Bones and rest poses are complete before the controller is set in the
  // last line.
  StateGraphTest() {
    SceneObject& model = runtime.CreateObject("Model");
    animator = &model.AddComponent<Animator>();
    SceneObject& body = runtime.CreateObject("Body");
    body.GetTransform().SetParent(&model.GetTransform(), false);
    SceneObject& leg = runtime.CreateObject("Leg");
    leg.GetTransform().SetParent(&body.GetTransform(), false);
    leg.GetTransform().SetLocalPosition({0.1f, 0.8f, 0});
    leg.GetTransform().SetLocalEulerAngles({0, 0, 8});  // a rest pose of its own
    // The local reference hides the member of the same name, hence the explicit this.
    this->leg = &leg.GetTransform();
    SceneObject& arm = runtime.CreateObject("Arm");
    arm.GetTransform().SetParent(&body.GetTransform(), false);
    this->arm = &arm.GetTransform();

    // Stand moves just the arm, while Run moves just the leg. Each change between them leaves one
    // bone without a track, which is how the tests see a bone return to rest.
    stand = AnimationClip::Create("Test.Stand", 1, true);
    stand->AddRotationKey("Arm", 0, {0, 0, -30});
    run = AnimationClip::Create("Test.Run", 1, true);
    run->AddRotationKey("Leg", 0, {30, 0, 0});
    run->AddOffsetKey("Leg", 0, {0, 0.5f, 0});
    // Three steps long and not looping, so it has an end for the Finished conditions below.
    kick = AnimationClip::Create("Test.Kick", 0.3f, false);
    kick->AddRotationKey("Leg", 0, {-90, 0, 0});
    graph = AnimatorStateGraph::Create("Test.Graph");
    // The first state added is the one a new player starts in.
    graph->AddState("Stand", stand);
    graph->AddState("Run", run);
    graph->AddState("Kick", kick);
    using K = AnimatorCondition::Kind;
    // An empty source state means that the transition may start from any state, Kick itself
    // included, so the trigger can restart a kick that is under way.
    graph->AddTransition({"", "Kick", {{K::Trigger, "IsKick"}}, 0});
    graph->AddTransition({"Stand", "Run", {{K::If, "IsWalk"}}, 0});
    graph->AddTransition({"Run", "Stand", {{K::IfNot, "IsWalk"}}, 0});
    // Conditions in one list must all hold. When a kick ends while IsWalk is set, this transition
    // and the next both fit and the earlier one wins, so the order matters: Stand would otherwise
    // be chosen even while walking.
    graph->AddTransition({"Kick", "Run", {{K::Finished, ""}, {K::If, "IsWalk"}}, 0});
    graph->AddTransition({"Kick", "Stand", {{K::Finished, ""}}, 0});
    animator->SetRuntimeAnimatorController(graph);
  }
  // Looks the player up at each call, since setting another controller may replace it. A graph
  // must be set: without a controller the cast gives null and there is nothing to dereference.
  AnimatorStatePlayer& Player() { return *dynamic_cast<AnimatorStatePlayer*>(animator->Controller()); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) runtime.Frame(kStep);
  }

  Runtime runtime;
  // The runtime owns the model and its bones, so these pointers are good while those objects
  // exist.
  Animator* animator = nullptr;
  Transform* leg = nullptr;
  Transform* arm = nullptr;
  std::shared_ptr<AnimationClip> stand, run, kick;
  std::shared_ptr<AnimatorStateGraph> graph;
};

TEST_F(StateGraphTest, BonesArePosedFromTheirRestPoseAndGoBackToRestWhenAClipLeavesThem) {
  const Quaternion legRest = leg->LocalRotation();
  animator->SetBool("IsWalk", true);
  Frames(1);
  EXPECT_EQ(Player().CurrentStateName(), "Run");
  const Quaternion expected = legRest * EulerDegrees({30, 0, 0});
  EXPECT_NEAR(glm::dot(leg->LocalRotation(), expected), 1, 1e-6f) << "the clip turns the bone from its rest pose";
  EXPECT_NEAR(leg->LocalPosition().y, 1.3f, 1e-6f);
  EXPECT_NEAR(std::fabs(glm::dot(arm->LocalRotation(), Quaternion(1, 0, 0, 0))), 1, 1e-6f) << "back to rest";

  // The run turns and lifts the leg at once: one change, whatever the leg's scale.
  leg->SetLocalScale({1, 2, 1});
  animator->SetBool("IsWalk", false);
  Frames(1);
  const uint64_t before = Transform::LatestVersion();
  animator->SetBool("IsWalk", true);
  Frames(1);
  EXPECT_EQ(Transform::LatestVersion(), before + 2) << "the leg written once, the arm put back to rest";
  EXPECT_NEAR(glm::dot(leg->LocalRotation(), expected), 1, 1e-6f);
  EXPECT_NEAR(leg->LocalPosition().y, 1.3f, 1e-6f);
  EXPECT_EQ(leg->LocalScale(), Vector3(1, 2, 1));

  animator->SetBool("IsWalk", false);
  Frames(1);
  EXPECT_EQ(Player().CurrentStateName(), "Stand");
  EXPECT_NEAR(std::fabs(glm::dot(leg->LocalRotation(), legRest)), 1, 1e-6f);
  EXPECT_NEAR(leg->LocalPosition().y, 0.8f, 1e-6f);
}

TEST_F(StateGraphTest, TriggersStartMovesThatReturnWhenFinishedAndUnusedTriggersAreDropped) {
  animator->SetBool("IsWalk", true);
  Frames(1);
  animator->SetTrigger("IsKick");
  animator->SetTrigger("IsNothing");
  Frames(1);
  EXPECT_EQ(Player().CurrentStateName(), "Kick");
  EXPECT_FALSE(animator->IsTriggerPending("IsKick")) << "taken by the transition";
  EXPECT_FALSE(animator->IsTriggerPending("IsNothing")) << "no transition takes it; it must not fire later";
  Frames(2);
  EXPECT_EQ(Player().CurrentStateName(), "Kick") << "0.2 s of a 0.3 s move";
  // The third step brings the kick to about 0.3 s, where rounding may leave it just short of its
  // end. The fourth gives it room to finish either way.
  Frames(2);
  EXPECT_EQ(Player().CurrentStateName(), "Run") << "finished, and IsWalk still holds";

  animator->SetTrigger("IsKick");
  // With IsWalk cleared, the end of the next kick can no longer lead to Run and falls through to
  // Stand.
  animator->SetBool("IsWalk", false);
  Frames(1);
  // Fired while the first kick has just begun. The state name would stay "Kick" with or without a
  // restart, so the state time is what proves it.
  animator->SetTrigger("IsKick");
  Frames(1);
  EXPECT_EQ(Player().CurrentStateName(), "Kick");
  EXPECT_NEAR(Player().StateTime(), 0, 1e-6f) << "a trigger from any state restarts its move";
  Frames(4);
  EXPECT_EQ(Player().CurrentStateName(), "Stand");
}

TEST_F(StateGraphTest, AnOverrideSwapsAClipByNameWhileTheStateAndItsTimeCarryOn) {
  animator->SetBool("IsWalk", true);
  Frames(3);
  const float time = Player().StateTime();
  auto longRun = AnimationClip::Create("Test.LongRun", 1, true);
  longRun->AddRotationKey("Leg", 0, {60, 0, 0});
  auto overrides = std::make_shared<AnimatorOverrideController>(animator->GetRuntimeAnimatorController());
  overrides->SetClip("Test.Run", longRun);
  animator->SetRuntimeAnimatorController(overrides);
  Frames(1);
  EXPECT_EQ(Player().CurrentStateName(), "Run");
  EXPECT_NEAR(Player().StateTime(), time + kStep, 1e-5f);
  EXPECT_EQ(Player().CurrentClip(), longRun);
  EXPECT_NEAR(AngleX(glm::inverse(EulerDegrees({0, 0, 8})) * leg->LocalRotation()), 60, 1e-3f);

  // An override built on an override lets the inner one's replacements through.
  auto outer = std::make_shared<AnimatorOverrideController>(overrides);
  EXPECT_EQ(outer->Resolve(run), longRun);
  outer->SetClip("Test.Run", stand);
  EXPECT_EQ(outer->Resolve(run), stand);
  outer->SetClip("Test.Run", nullptr);
  EXPECT_EQ(outer->Resolve(kick), kick);

  // Swaps made while a controller plays are seen at the next frame, made in it or in its base.
  auto legAt = [&] { return AngleX(glm::inverse(EulerDegrees({0, 0, 8})) * leg->LocalRotation()); };
  animator->SetRuntimeAnimatorController(outer);
  Frames(1);
  EXPECT_NEAR(legAt(), 60, 1e-3f);
  overrides->SetClip("Test.Run", kick);
  Frames(1);
  EXPECT_NEAR(legAt(), -90, 0.1f) << "a swap in the base";  // near a pole: the angle read back is rough
  outer->SetClip("Test.Run", run);
  Frames(1);
  EXPECT_NEAR(legAt(), 30, 1e-3f) << "a swap in the controller played";
  outer->SetClip("Test.Run", nullptr);
  Frames(1);
  EXPECT_NEAR(legAt(), -90, 0.1f) << "the swap taken back";

  // A clip swapped out and let go is gone at once, for its name to be taken by another.
  auto brief = AnimationClip::Create("Test.Brief", 1, true);
  brief->AddRotationKey("Leg", 0, {10, 0, 0});
  outer->SetClip("Test.Run", brief);
  Frames(1);
  const std::weak_ptr<AnimationClip> gone = brief;
  brief.reset();
  outer->SetClip("Test.Run", nullptr);
  EXPECT_TRUE(gone.expired());
  EXPECT_EQ(AnimationClip::Find("Test.Brief"), nullptr);

  // Another graph starts over at its first state.
  auto other = AnimatorStateGraph::Create("Test.Other");
  other->AddState("Only", kick);
  animator->SetRuntimeAnimatorController(other);
  EXPECT_EQ(Player().CurrentStateName(), "Only");
  EXPECT_EQ(Player().StateTime(), 0);
}

TEST_F(StateGraphTest, ABoneHeldStillIsNotWrittenYetFollowsNewKeysNewBonesAndOutsideMoves) {
  Frames(1);
  const Quaternion armPose = arm->LocalRotation();
  const uint64_t armVersion = arm->LocalVersion();
  Frames(3);
  EXPECT_EQ(arm->LocalVersion(), armVersion) << "a one-key track poses the arm the same every frame";
  EXPECT_EQ(arm->LocalRotation(), armPose);

  // Something else turns the arm: the clip puts it back.
  arm->SetLocalRotation(EulerDegrees({0, 45, 0}));
  Frames(1);
  EXPECT_EQ(arm->LocalRotation(), armPose);

  // A key added to the playing clip is seen at once, though the clip, the track and (the animator
  // paused) the clip time are the same.
  animator->speed = 0;
  Frames(1);
  stand->AddRotationKey("Arm", 0.5f, {0, 0, 30});
  Frames(1);
  EXPECT_NE(arm->LocalRotation(), armPose);
  const Quaternion swinging = arm->LocalRotation();
  animator->speed = 1;
  Frames(1);
  EXPECT_NE(arm->LocalRotation(), swinging) << "two keys: the arm moves on with the clip time";

  // A bone the clip names but the model lacks is looked for every frame, and posed once it is built.
  stand->AddRotationKey("Tail", 0, {20, 0, 0});
  Frames(2);
  SceneObject& tail = runtime.CreateObject("Tail");
  tail.GetTransform().SetParent(&animator->Owner().GetTransform(), false);
  Frames(1);
  EXPECT_NEAR(AngleX(tail.GetTransform().LocalRotation()), 20, 1e-3f);
  const uint64_t tailVersion = tail.GetTransform().LocalVersion();
  Frames(2);
  EXPECT_EQ(tail.GetTransform().LocalVersion(), tailVersion);

  // A bone the playing clip left alone (back at rest) is posed once the clip gains a track of it.
  animator->SetBool("IsWalk", true);
  Frames(1);
  animator->SetBool("IsWalk", false);
  Frames(1);
  ASSERT_EQ(Player().CurrentStateName(), "Stand");
  EXPECT_NEAR(AngleX(glm::inverse(EulerDegrees({0, 0, 8})) * leg->LocalRotation()), 0, 1e-3f);
  stand->AddRotationKey("Leg", 0, {-25, 0, 0});
  Frames(1);
  EXPECT_NEAR(AngleX(glm::inverse(EulerDegrees({0, 0, 8})) * leg->LocalRotation()), -25, 1e-3f);
}

TEST_F(StateGraphTest, TransitionsKeepTheirStatesThroughStatesAddedAfterThem) {
  using K = AnimatorCondition::Kind;
  auto later = AnimatorStateGraph::Create("Test.Later");
  later->AddState("Stand", stand);
  later->AddState("", run);  // a state may go unnamed; "" is also how an any-state transition reads
  later->AddTransition({"Stand", "", {{K::If, "IsWalk"}}, 0});
  later->AddState("Kick", kick);
  later->AddTransition({"", "Kick", {{K::If, "IsKick"}}, 0});
  later->AddTransition({"Kick", "Stand", {{K::IfNot, "IsKick"}}, 0});
  animator->SetRuntimeAnimatorController(later);
  struct Step {
    bool walk, kick;
    const char* state;
  };
  const Step steps[] = {
      {false, false, "Stand"}, {true, false, ""}, {true, true, "Kick"},
      {false, false, "Stand"}, {true, false, ""}, {true, false, ""},
  };
  for (const Step& step : steps) {
    animator->SetBool("IsWalk", step.walk);
    animator->SetBool("IsKick", step.kick);
    Frames(1);
    EXPECT_EQ(Player().CurrentStateName(), step.state) << "walk " << step.walk << ", kick " << step.kick;
  }
  // From the unnamed state, the bool-only transition into the state it is in is its own and restarts it.
  later->AddTransition({"", "", {{K::If, "IsWalk"}}, 0});
  Frames(2);
  EXPECT_NEAR(Player().StateTime(), 0, 1e-6f);
}

TEST_F(StateGraphTest, ACopyPlaysTheSameGraphFromItsFirstState) {
  animator->SetBool("IsWalk", true);
  Frames(1);
  SceneObject& copy = runtime.Instantiate(animator->Owner());
  Animator& copied = *copy.GetComponent<Animator>();
  ASSERT_TRUE(copied.GetRuntimeAnimatorController());
  // The graph is shared between original and copy, while each animator has a player of its own.
  // The original is in Run at this point and the copy still begins in Stand.
  EXPECT_EQ(copied.GetRuntimeAnimatorController()->Graph(), graph.get());
  EXPECT_EQ(dynamic_cast<AnimatorStatePlayer*>(copied.Controller())->CurrentStateName(), "Stand");
  animator->SetRuntimeAnimatorController(nullptr);
  EXPECT_EQ(animator->Controller(), nullptr);
}

TEST(FkOffsetTest, TheOffsetSitsOnTopOfThePoseWithoutPilingUpAndLeavesWithTheComponent) {
  Runtime runtime;
  SceneObject& model = runtime.CreateObject("Model");
  SceneObject& spine = runtime.CreateObject("Spine");
  spine.GetTransform().SetParent(&model.GetTransform(), false);
  const Quaternion rest = EulerDegrees({10, 0, 0});
  spine.GetTransform().SetLocalRotation(rest);
  FkOffset& fk = model.AddComponent<FkOffset>();
  // "Missing" matches no object. Such a name must be passed over without keeping the offset from
  // the bones that do exist.
  fk.bones = {"Spine", "Missing"};
  fk.offset = {0, 0, 20};

  // Three frames tell the two cases apart: an offset that piled up would have reached 60 degrees
  // instead of 20.
  for (int frame = 0; frame < 3; ++frame) runtime.Frame(kStep);
  const Quaternion once = rest * EulerDegrees({0, 0, 20});
  EXPECT_NEAR(std::fabs(glm::dot(spine.GetTransform().LocalRotation(), once)), 1, 1e-6f)
      << "nothing re-posed the bone: the offset applies once, not once per frame";

  // Something poses the bone anew (an animator): the offset goes on top of the new pose.
  const Quaternion posed = EulerDegrees({30, 0, 0});
  spine.GetTransform().SetLocalRotation(posed);
  runtime.Frame(kStep);
  EXPECT_NEAR(std::fabs(glm::dot(spine.GetTransform().LocalRotation(), posed * EulerDegrees({0, 0, 20}))), 1, 1e-6f);

  // Disabling takes the offset off at once, with no frame in between, and gives back the latest
  // pose of 30 degrees, not the rest pose from the start.
  fk.SetEnabled(false);
  EXPECT_NEAR(std::fabs(glm::dot(spine.GetTransform().LocalRotation(), posed)), 1, 1e-6f);
}

}  // namespace
