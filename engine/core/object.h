// The base of everything that lives in a scene (scene objects and components): a generational id
// that Ref<T> resolves, so a destroyed object reads as none, and a pending-destruction mark.
#pragma once

#include <compare>
#include <cstdint>

namespace engine {

/// Index + generation; the zero id is none. Ids of destroyed objects never resolve again.
struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;
  explicit operator bool() const { return generation != 0; }
  friend bool operator==(const ObjectId&, const ObjectId&) = default;
  friend auto operator<=>(const ObjectId&, const ObjectId&) = default;
};

class Object;

namespace detail {
/// One slot of the table of live objects: the object there and the generation of its id.
struct ObjectSlot {
  Object* object = nullptr;
  uint32_t generation = 0;
};
/// The table's slots and their count, as object.cpp keeps them; read inline by Object::Resolve,
/// which every Ref asks at each use. Zero before the first object is made.
extern constinit ObjectSlot* objectSlots;
extern constinit uint32_t objectSlotCount;
}  // namespace detail

class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  ObjectId Id() const { return id_; }
  /// True once Destroy() was called; the object stays usable until the end of the frame.
  bool IsDestroyPending() const { return destroyPending_; }

  /// The live object with this id, or nullptr once it has been removed.
  static Object* Resolve(ObjectId id) {
    // Slot 0 is never handed out and its generation stays zero: the zero id finds nobody there.
    if (id.index >= detail::objectSlotCount) return nullptr;
    const detail::ObjectSlot& slot = detail::objectSlots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
  }
  /// Number of live objects of every kind (leak checks in tests).
  static int LiveCount();
  /// With no live object, hands out ids from the first slot again, as in a fresh process (ids that
  /// particle seeds read); generations keep growing, so an id kept from before still reads as none.
  static void RestartNumbering();

 protected:
  Object();
  void MarkDestroyPending() { destroyPending_ = true; }

 private:
  ObjectId id_;
  bool destroyPending_ = false;
};

}  // namespace engine
