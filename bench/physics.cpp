// Cost of one physics step on a long track: N static trigger gates, a floor, 50 dynamic bodies that
// are thrown up again every second, and a kinematic runner moved by code through the gates; and the
// cost of 1,000 downward ground rays over the same track.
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

}  // namespace

BENCHMARK_MAIN();
