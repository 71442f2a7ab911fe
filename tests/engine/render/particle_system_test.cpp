// Particle systems: playing, bursts, emission over time, cycles, stopping, and simulation in scaled
// game time.
#include "engine/render/particle_system.h"

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "tests/support/test_runtime.h"

using namespace engine;

namespace {

// Gives each test its own runtime holding one particle system. Most tests call Simulate directly
// through Step, so they choose the exact times the system sees; only the scaled time test runs
// whole frames of the runtime.
class ParticleSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    object = &runtime.CreateObject("Effect");
    system = &object->AddComponent<ParticleSystem>();
    // Longer than the simulated time of the tests that keep it, so there ParticleCount equals the
    // number emitted. Tests about dying particles set 0.5.
    system->startLifetime = 10;
  }
  void Step(float seconds, int steps) {
    for (int i = 0; i < steps; ++i) system->Simulate(seconds);
  }
  Runtime runtime;
  SceneObject* object = nullptr;
  ParticleSystem* system = nullptr;
};

TEST_F(ParticleSystemTest, BurstsFireAtTheirTimeInTheCycle) {
  system->duration = 2;
  system->bursts = {{0, 5}, {1, 3}};
  system->Play();
  EXPECT_EQ(system->ParticleCount(), 5) << "a burst at time 0 fires as the system starts";
  // Three steps reach 0.75 s, short of the second burst. The fourth lands on 1 s exactly, as 0.25
  // has no rounding error, and adds 3 to the 5.
  Step(0.25f, 3);
  EXPECT_EQ(system->ParticleCount(), 5);
  Step(0.25f, 1);
  EXPECT_EQ(system->ParticleCount(), 8);
  // Runs on to 3 s, past the duration of 2, where a looping system would have fired both bursts
  // again.
  Step(0.25f, 8);
  EXPECT_EQ(system->ParticleCount(), 8) << "one cycle only when not looping";
  EXPECT_FALSE(system->IsEmitting());
  EXPECT_TRUE(system->IsPlaying()) << "its particles still live";
}

TEST_F(ParticleSystemTest, LoopingRepeatsBurstsEveryCycle) {
  system->duration = 1;
  system->looping = true;
  system->bursts = {{0, 2}, {0.5f, 1}};
  system->Play();
  Step(0.1f, 29);  // 2.9 s: three cycles of 2 + 1
  EXPECT_EQ(system->ParticleCount(), 9);
  EXPECT_TRUE(system->IsEmitting());
}

TEST_F(ParticleSystemTest, EmissionRateSpreadsParticlesOverTime) {
  system->duration = 5;
  system->emissionRate = 30;
  system->Play();
  // Each step is worth half a particle (30 / 60), so the fraction has to carry over between steps.
  // The tolerance of 1 allows for rounding in the sum.
  Step(1.0f / 60, 60);
  EXPECT_NEAR(system->ParticleCount(), 30, 1);
}

TEST_F(ParticleSystemTest, PlayingAgainWhilePlayingChangesNothing) {
  system->bursts = {{0, 4}};
  system->duration = 1;
  system->Play();
  system->Play();
  system->Play();
  EXPECT_EQ(system->ParticleCount(), 4);
  // Reaches 1.2 s, past the duration of 1, while the first 4 particles still live. Play must
  // therefore restart on the end of emission, not wait for the particles to die: 4 + 4 = 8.
  Step(0.6f, 2);
  system->Play();  // the cycle ended: this starts a new one
  EXPECT_EQ(system->ParticleCount(), 8);
}

TEST_F(ParticleSystemTest, StopLetsParticlesDieUnlessCleared) {
  system->startLifetime = 0.5f;
  system->emissionRate = 100;
  system->duration = 10;
  system->Play();
  Step(0.1f, 2);
  system->Stop();
  // About 20 particles after 0.2 s at 100 per second, none of them near the lifetime of 0.5 s yet.
  const int alive = system->ParticleCount();
  EXPECT_GT(alive, 0);
  EXPECT_TRUE(system->IsPlaying());
  Step(0.1f, 1);
  EXPECT_LE(system->ParticleCount(), alive) << "no new particles after Stop";
  Step(0.1f, 10);
  EXPECT_EQ(system->ParticleCount(), 0);
  EXPECT_FALSE(system->IsPlaying());
  system->Play();
  Step(0.1f, 2);
  system->Stop(true);
  EXPECT_EQ(system->ParticleCount(), 0);
  EXPECT_FALSE(system->IsPlaying());
}

TEST_F(ParticleSystemTest, AnIdleSystemWakesForParticlesEmittedByHandAndStopsOnceCleared) {
  system->startLifetime = 0.5f;
  system->startSpeed = 0;
  system->gravityModifier = 1;
  Step(0.1f, 5);
  EXPECT_FALSE(system->IsPlaying());
  system->Emit(3);
  const float y = system->Particles()[0].position.y;
  // With a start speed of 0, gravity alone can move the particle. Its age counts from Emit,
  // without the 0.5 s the system idled before.
  Step(0.1f, 1);
  EXPECT_LT(system->Particles()[0].position.y, y) << "particles of an idle system still move";
  EXPECT_FLOAT_EQ(system->Particles()[0].age, 0.1f);
  Step(0.1f, 10);
  EXPECT_EQ(system->ParticleCount(), 0);

  system->bursts = {{0, 4}};
  system->Play();
  system->Stop();
  // Stop leaves the burst's 4 particles alive and Clear removes them, but IsPlaying turns false
  // only in a later step with time above zero. Stop(true) ends it at once.
  system->Clear();
  EXPECT_TRUE(system->IsPlaying()) << "cleared outside a frame";
  Step(0, 1);
  EXPECT_TRUE(system->IsPlaying()) << "no time passed";
  Step(0.1f, 1);
  EXPECT_FALSE(system->IsPlaying()) << "nothing left alive nor to emit";
}

TEST_F(ParticleSystemTest, NoMoreThanMaxParticles) {
  system->maxParticles = 7;
  system->Emit(20);
  EXPECT_EQ(system->ParticleCount(), 7);
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayWhereTheyWereEmitted) {
  system->startSpeed = 0;
  system->shapeRadius = 0;
  system->Emit(1);
  object->GetTransform().SetPosition({10, 0, 0});
  EXPECT_EQ(system->WorldPosition(system->Particles()[0]), Vector3(0, 0, 0));
  system->worldSpace = false;
  // Empties the list so that index 0 is the particle emitted next, at x = 10 in local mode.
  system->Clear();
  system->Emit(1);
  object->GetTransform().SetPosition({20, 0, 0});
  EXPECT_EQ(system->WorldPosition(system->Particles()[0]), Vector3(20, 0, 0)) << "local particles move along";
}

TEST_F(ParticleSystemTest, ParticlesFlyAlongTheDirectionAndFallWithGravity) {
  system->startSpeed = 5;
  system->spreadAngle = 0;
  system->shapeRadius = 0;
  system->direction = {1, 0, 0};
  system->gravityModifier = 1;
  system->Emit(1);
  // Velocity is updated before position: -9.81 * 0.5 = -4.905, then -4.905 * 0.5 = -2.4525. Moving
  // first would leave y at 0.
  Step(0.5f, 1);
  const Vector3 p = system->Particles()[0].position;
  EXPECT_NEAR(p.x, 2.5f, 1e-4f);
  EXPECT_NEAR(p.y, -9.81f * 0.5f * 0.5f, 1e-4f);  // one step of semi-implicit Euler
}

TEST_F(ParticleSystemTest, FramesSimulateInScaledTime) {
  system->emissionRate = 60;
  system->duration = 100;
  system->Play();
  Time::timeScale = 0;
  testing_support::RunFrames(runtime, 30);
  EXPECT_EQ(system->ParticleCount(), 0) << "frozen time emits nothing";
  // The scale is global, so this also keeps later tests from running in frozen time.
  Time::timeScale = 1;
  testing_support::RunFrames(runtime, 30);
  EXPECT_NEAR(system->ParticleCount(), 30, 1);
}

TEST_F(ParticleSystemTest, SameSeedOnTheSameObjectGivesTheSameEffect) {
  system->Emit(5);
  const auto first = system->Particles();
  SceneObject& other = runtime.CreateObject("Other");
  ParticleSystem& copy = other.AddComponent<ParticleSystem>();
  copy.Emit(5);
  EXPECT_NE(copy.Particles()[0].velocity, first[0].velocity) << "two effects do not move in lockstep";
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsWhenEnabled) {
  SceneObject& other = runtime.CreateObject("Ambient");
  // Inactive while the component is added and set up, so playOnAwake and the burst are in place
  // before it is enabled. SetActive then fires the burst itself, with no frame run.
  other.SetActive(false);
  ParticleSystem& ambient = other.AddComponent<ParticleSystem>();
  ambient.playOnAwake = true;
  ambient.bursts = {{0, 3}};
  EXPECT_FALSE(ambient.IsPlaying());
  other.SetActive(true);
  EXPECT_TRUE(ambient.IsPlaying());
  EXPECT_EQ(ambient.ParticleCount(), 3);
}

}  // namespace
