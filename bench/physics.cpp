// Cost of one physics step on a long track: N static trigger gates, a floor, 50 dynamic bodies that
// are thrown up again every second, and a kinematic runner moved by code through the gates; and the
// cost of 1,000 downward ground rays over the same track. Then the scene where nothing should cost
// anything: N static trigger volumes over a floor and 50 bodies that fall through them and come to
// rest, stepped alone and with a runner moved among them; the set-up of N static colliders; and
// the building of walls of kinematic bricks.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"

namespace {

using namespace engine;

constexpr float kStep = 0.02f;
constexpr float kGateSpacing = 2.0f;
constexpr int kDynamicBodies = 50;

class ContactCounter : public Component {
 public:
  static inline int64_t contacts = 0;

 protected:
  void OnTriggerContact(Collider&) override { ++contacts; }
};

struct Track {
  std::unique_ptr<Runtime> runtime = std::make_unique<Runtime>();
  std::vector<RigidBody*> bodies;
  SceneObject* runner = nullptr;
  float length = 0;
  int step = 0;

  explicit Track(int gates) {
    Runtime::CreationBatch batch(*runtime);
    length = static_cast<float>(gates) * kGateSpacing + 20;
    SceneObject& floor = runtime->CreateObject("Floor");
    floor.GetTransform().SetPosition({0, -0.5f, length / 2});
    floor.AddComponent<BoxCollider>();
    floor.GetTransform().SetLocalScale({10, 1, length});

    SceneObject& gatesRoot = runtime->CreateObject("Gates");
    for (int i = 0; i < gates; ++i) {
      SceneObject& gate = runtime->CreateObject("Gate");
      gate.GetTransform().SetParent(&gatesRoot.GetTransform(), false);
      gate.GetTransform().SetLocalPosition({(i % 3 - 1) * 2.5f, 1, 10 + static_cast<float>(i) * kGateSpacing});
      BoxCollider& box = gate.AddComponent<BoxCollider>();
      box.SetSize({2, 2, 0.5f});
      box.SetIsTrigger(true);
      gate.AddComponent<ContactCounter>();
    }

    for (int i = 0; i < kDynamicBodies; ++i) {
      SceneObject& piece = runtime->CreateObject("Piece");
      piece.GetTransform().SetPosition({(i % 5 - 2) * 1.5f, 1 + static_cast<float>(i % 4), 5 + static_cast<float>(i)});
      if (i % 2) {
        piece.AddComponent<BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
      } else {
        piece.AddComponent<SphereCollider>().SetRadius(0.3f);
      }
      bodies.push_back(&piece.AddComponent<RigidBody>());
    }

    runner = &runtime->CreateObject("Runner");
    runner->AddComponent<CapsuleCollider>().SetCenter({0, 1, 0});
    runner->AddComponent<RigidBody>().SetIsKinematic(true);
  }

  void Step(PhysicsWorld& world) {
    // The runner moves forward and sideways as the player steers; pieces are thrown up every second.
    const float z = static_cast<float>(step % 500) * 0.2f;
    runner->GetTransform().SetPosition({(step % 40 < 20 ? -2.5f : 2.5f), 0, 10 + z});
    if (step % 50 == 0)
      for (RigidBody* body : bodies) body->AddForce({0, 4 * body->Mass(), 0}, ForceMode::Impulse);
    world.PhysicsStep(kStep);
    ++step;
  }
};

void BM_PhysicsStep(benchmark::State& state) {
  Track track(static_cast<int>(state.range(0)));
  PhysicsWorld& world = PhysicsWorld::Of(*track.runtime);
  for (int i = 0; i < 100; ++i) track.Step(world);  // let the broadphase settle
  ContactCounter::contacts = 0;
  for (auto _ : state) track.Step(world);
  state.counters["contacts/step"] =
      benchmark::Counter(static_cast<double>(ContactCounter::contacts) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PhysicsStep)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_DownRays(benchmark::State& state) {
  Track track(static_cast<int>(state.range(0)));
  PhysicsWorld& world = PhysicsWorld::Of(*track.runtime);
  for (int i = 0; i < 100; ++i) track.Step(world);
  int64_t hits = 0;
  for (auto _ : state) {
    // 1,000 ground rays spread over the track, 0.3 long from just above the floor, as the movement
    // bodies cast them, plus long ones from high above.
    for (int i = 0; i < 1000; ++i) {
      const float z = track.length * static_cast<float>(i) / 1000.0f;
      const float x = static_cast<float>(i % 7 - 3);
      RaycastHit hit;
      const bool shortRay = i % 2 == 0;
      hits += world.Raycast({x, shortRay ? 0.2f : 20.0f, z}, {0, -1, 0}, shortRay ? 0.3f : 40.0f, hit);
    }
  }
  state.counters["hits/1000"] = benchmark::Counter(static_cast<double>(hits) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_DownRays)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// ---- resting bodies among static triggers ---------------------------------------------------------

constexpr float kFieldSpacing = 2.0f;
constexpr int kFieldColumns = 100;

/// N static trigger cubes on a grid over a floor, and 50 bodies dropped through the first rows, which
/// land on the floor inside or between the cubes and fall asleep there.
struct TriggerField {
  std::unique_ptr<Runtime> runtime = std::make_unique<Runtime>();
  SceneObject* runner = nullptr;
  int step = 0;

  explicit TriggerField(int triggers, bool withRunner = false) {
    Runtime::CreationBatch batch(*runtime);
    const float rows = static_cast<float>(triggers / kFieldColumns + 1);
    SceneObject& floor = runtime->CreateObject("Floor");
    floor.GetTransform().SetPosition({0, -0.5f, rows * kFieldSpacing / 2});
    floor.AddComponent<BoxCollider>();
    floor.GetTransform().SetLocalScale({kFieldColumns * kFieldSpacing + 10, 1, rows * kFieldSpacing + 10});

    SceneObject& volumes = runtime->CreateObject("Volumes");
    for (int i = 0; i < triggers; ++i) {
      SceneObject& volume = runtime->CreateObject("Volume");
      volume.GetTransform().SetParent(&volumes.GetTransform(), false);
      volume.GetTransform().SetLocalPosition(
          {(static_cast<float>(i % kFieldColumns) - kFieldColumns / 2) * kFieldSpacing, 0.5f,
           static_cast<float>(i / kFieldColumns) * kFieldSpacing});
      volume.AddComponent<BoxCollider>().SetIsTrigger(true);
      volume.AddComponent<ContactCounter>();
    }

    for (int i = 0; i < kDynamicBodies; ++i) {
      SceneObject& piece = runtime->CreateObject("Piece");
      piece.GetTransform().SetPosition(
          {static_cast<float>(i % 10 - 5) * 1.3f, 3 + static_cast<float>(i % 3), static_cast<float>(i / 10) * 1.7f});
      if (i % 2) {
        piece.AddComponent<BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
      } else {
        piece.AddComponent<SphereCollider>().SetRadius(0.3f);
      }
      piece.AddComponent<RigidBody>();
    }

    if (withRunner) {
      runner = &runtime->CreateObject("Runner");
      runner->AddComponent<CapsuleCollider>().SetCenter({0, 1, 0});
      runner->AddComponent<RigidBody>().SetIsKinematic(true);
    }
  }

  void Step(PhysicsWorld& world) {
    if (runner) {
      // Down a lane of the field and back to its start, a step of 0.2 at a time.
      const float z = static_cast<float>(step % 1000) * 0.2f;
      runner->GetTransform().SetPosition({kFieldSpacing * 10 + (step % 40 < 20 ? -0.5f : 0.5f), 0, z});
    }
    world.PhysicsStep(kStep);
    ++step;
  }
};

// Twelve seconds: the bodies land, settle and sleep (Bullet puts a body to sleep after two still seconds).
constexpr int kSettleSteps = 600;

void BM_StepRestingBodiesAmongStaticTriggers(benchmark::State& state) {
  TriggerField field(static_cast<int>(state.range(0)));
  PhysicsWorld& world = PhysicsWorld::Of(*field.runtime);
  ContactCounter::contacts = 0;
  for (int i = 0; i < kSettleSteps; ++i) field.Step(world);
  // Both builds must count the same enters while the bodies fall, or the scenes differ.
  state.counters["enters while falling"] = benchmark::Counter(static_cast<double>(ContactCounter::contacts));
  ContactCounter::contacts = 0;
  for (auto _ : state) field.Step(world);
  state.counters["enters/step at rest"] =
      benchmark::Counter(static_cast<double>(ContactCounter::contacts) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_StepRestingBodiesAmongStaticTriggers)->Arg(0)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_StepRunnerAmongStaticTriggersAndRestingBodies(benchmark::State& state) {
  TriggerField field(static_cast<int>(state.range(0)), true);
  PhysicsWorld& world = PhysicsWorld::Of(*field.runtime);
  for (int i = 0; i < kSettleSteps; ++i) field.Step(world);
  ContactCounter::contacts = 0;
  for (auto _ : state) field.Step(world);
  state.counters["enters/step"] =
      benchmark::Counter(static_cast<double>(ContactCounter::contacts) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_StepRunnerAmongStaticTriggersAndRestingBodies)
    ->Arg(0)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);

// From nothing to the first step done: N static colliders (half triggers, half solid) made in one
// batch, as a level's track is.
void BM_SetUpStaticCollidersAndFirstStep(benchmark::State& state) {
  const int colliders = static_cast<int>(state.range(0));
  for (auto _ : state) {
    Runtime runtime;
    {
      Runtime::CreationBatch batch(runtime);
      for (int i = 0; i < colliders; ++i) {
        SceneObject& piece = runtime.CreateObject("Piece");
        piece.GetTransform().SetPosition({static_cast<float>(i % 3 - 1) * 2.5f, 1, static_cast<float>(i) * 0.7f});
        piece.AddComponent<BoxCollider>().SetIsTrigger(i % 2 == 0);
      }
    }
    PhysicsWorld::Of(runtime).PhysicsStep(kStep);
  }
}
BENCHMARK(BM_SetUpStaticCollidersAndFirstStep)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

// A level's load frame and the first step after it: walls of kinematic bricks, each brick an object
// whose box collider comes before its body (as the bricks of the shipped walls have them), over a
// floor, among static trigger gates.
void BM_BuildBrickWallsAndFirstStep(benchmark::State& state) {
  const int bricks = static_cast<int>(state.range(0));
  constexpr int kBricksPerWall = 40;
  for (auto _ : state) {
    auto runtime = std::make_unique<Runtime>();
    {
      Runtime::CreationBatch batch(*runtime);
      SceneObject& course = runtime->CreateObject("Course");
      SceneObject& floor = runtime->CreateObject("Floor");
      floor.GetTransform().SetParent(&course.GetTransform(), false);
      floor.GetTransform().SetLocalPosition({0, -0.5f, 0});
      floor.AddComponent<BoxCollider>().SetSize({10, 1, 1000});
      SceneObject* wall = nullptr;
      for (int i = 0; i < bricks; ++i) {
        const int inWall = i % kBricksPerWall;
        if (inWall == 0) {
          wall = &runtime->CreateObject("Wall");
          wall->GetTransform().SetParent(&course.GetTransform(), false);
          wall->GetTransform().SetLocalPosition({0, 0, 10 + static_cast<float>(i / kBricksPerWall) * 20});
          BoxCollider& gate = wall->AddComponent<BoxCollider>();
          gate.SetSize({4, 4, 1});
          gate.SetIsTrigger(true);
        }
        SceneObject& brick = runtime->CreateObject("Brick");
        brick.GetTransform().SetParent(&wall->GetTransform(), false);
        brick.GetTransform().SetLocalPosition(
            {static_cast<float>(inWall % 8) * 0.5f - 1.75f, 0.25f + static_cast<float>(inWall / 8) * 0.5f, 0});
        brick.AddComponent<BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
        brick.AddComponent<RigidBody>().SetIsKinematic(true);
      }
    }
    PhysicsWorld::Of(*runtime).PhysicsStep(kStep);
    state.PauseTiming();
    runtime.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BuildBrickWallsAndFirstStep)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
