// Casts between component classes: the answer kept for a class is the one dynamic_cast gives, for
// bases at any place in the object (second bases sit past the first), interfaces, unrelated classes
// and more classes than the kept answers have room for.
#include "engine/core/component_cast.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/component.h"

using namespace engine;

namespace {

struct Hittable {
  virtual ~Hittable() = default;
  int hits = 0;
};
struct Padding {
  virtual ~Padding() = default;
  double room[3] = {};
};
class Plain : public Component {};
class Derived : public Plain {};
// Its Hittable part sits past the Padding part: a cast must move the pointer.
class Target final : public Padding, public Derived, public Hittable {};
class Unrelated : public Component {};

template <int N>
class Many : public Plain {};

template <int... N>
void AddMany(std::vector<std::unique_ptr<Component>>& out, std::integer_sequence<int, N...>) {
  (out.push_back(std::make_unique<Many<N>>()), ...);
}

template <class T>
void ExpectSameAsDynamicCast(const std::vector<std::unique_ptr<Component>>& components) {
  // Twice round: the first asks the long way, the second takes what was kept.
  for (int round = 0; round < 2; ++round) {
    for (const auto& component : components) {
      EXPECT_EQ(ComponentCast<T>(component.get()), dynamic_cast<T*>(component.get()))
          << typeid(*component).name() << " as " << typeid(T).name() << ", round " << round;
      const Component* constant = component.get();
      EXPECT_EQ(ComponentCast<const T>(constant), dynamic_cast<const T*>(constant));
    }
  }
}

}  // namespace

TEST(ComponentCastTest, GivesWhatDynamicCastGivesForEveryClassOfObject) {
  std::vector<std::unique_ptr<Component>> components;
  for (int i = 0; i < 3; ++i) {
    components.push_back(std::make_unique<Plain>());
    components.push_back(std::make_unique<Derived>());
    components.push_back(std::make_unique<Target>());
    components.push_back(std::make_unique<Unrelated>());
  }
  // More classes than a cast keeps answers for.
  AddMany(components, std::make_integer_sequence<int, 80>());
  components.push_back(std::make_unique<Target>());

  ExpectSameAsDynamicCast<Plain>(components);
  ExpectSameAsDynamicCast<Derived>(components);
  ExpectSameAsDynamicCast<Target>(components);
  ExpectSameAsDynamicCast<Hittable>(components);
  ExpectSameAsDynamicCast<Padding>(components);
  ExpectSameAsDynamicCast<Unrelated>(components);
  ExpectSameAsDynamicCast<Many<79>>(components);

  // The moved pointer reaches the object's own part.
  Target* target = dynamic_cast<Target*>(components[2].get());
  ASSERT_NE(target, nullptr);
  ComponentCast<Hittable>(components[2].get())->hits = 7;
  EXPECT_EQ(target->hits, 7);
  EXPECT_EQ(ComponentCast<Plain>(static_cast<Component*>(nullptr)), nullptr);
}
