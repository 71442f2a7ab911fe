#include "engine/core/object.h"

#include <vector>

#include "engine/core/assert.h"

namespace engine {

namespace detail {
constinit ObjectSlot* objectSlots = nullptr;
constinit uint32_t objectSlotCount = 0;
}  // namespace detail

namespace {

// Slot table of live objects. Index 0 is never used, so the zero id is none; a slot's generation
// grows each time it is reused, so old ids never resolve to a new object.
using Slot = detail::ObjectSlot;

struct Registry {
  std::vector<Slot> slots{Slot{}};
  std::vector<uint32_t> free;
  int live = 0;
  // Past the end of the process, a Ref asked from a static's teardown finds nothing, not freed slots.
  ~Registry() {
    detail::objectSlots = nullptr;
    detail::objectSlotCount = 0;
  }
};

Registry& Objects() {
  static Registry registry;
  return registry;
}

}  // namespace

Object::Object() {
  Registry& registry = Objects();
  uint32_t index;
  if (!registry.free.empty()) {
    index = registry.free.back();
    registry.free.pop_back();
  } else {
    index = static_cast<uint32_t>(registry.slots.size());
    registry.slots.push_back({});
    detail::objectSlots = registry.slots.data();
    detail::objectSlotCount = static_cast<uint32_t>(registry.slots.size());
  }
  Slot& slot = registry.slots[index];
  ++slot.generation;
  if (slot.generation == 0) slot.generation = 1;  // wrapped: zero stays reserved for none
  slot.object = this;
  id_ = {index, slot.generation};
  ++registry.live;
}

Object::~Object() {
  Registry& registry = Objects();
  Slot& slot = registry.slots[id_.index];
  ENGINE_ASSERT(slot.object == this, "Object::~Object(): slot table out of step");
  slot.object = nullptr;
  registry.free.push_back(id_.index);
  --registry.live;
}

int Object::LiveCount() { return Objects().live; }

void Object::RestartNumbering() {
  Registry& registry = Objects();
  ENGINE_ASSERT(registry.live == 0, "Object::RestartNumbering(): objects are still alive");
  // The free list is taken from the back: lowest index last in, first out.
  registry.free.clear();
  for (uint32_t index = static_cast<uint32_t>(registry.slots.size()) - 1; index > 0; --index)
    registry.free.push_back(index);
}

}  // namespace engine
