/*
 * Keeps the list of existing Forgettable objects, which enter and leave it by themselves.
 */
#include "game/core/singletons.h"

#include <vector>

namespace {

// A function-local static is built on first use, so static instances can register in whatever
// order they are constructed.
std::vector<singleton_detail::Forgettable*>& Registered() {
  static std::vector<singleton_detail::Forgettable*> registered;
  return registered;
}

}  // namespace

void ForgetAllSingletons() {
  for (singleton_detail::Forgettable* instance : Registered()) instance->Forget();
}

namespace singleton_detail {

Forgettable::Forgettable() { Registered().push_back(this); }

Forgettable::~Forgettable() { std::erase(Registered(), this); }

}  // namespace singleton_detail
