// Scene references a component cannot work without (declared with f.Required, fields.h). An unset
// (or destroyed) one skips the work that needs it and is reported once per component and field: a
// forgotten setting shows in the log without ending the run, and without flooding the log every
// physics step. `longstride check` names the ones a scene leaves unset before anything runs.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {

class RequiredReferences {
 public:
  /// The target, or nullptr after the first such miss logs "<Class>.<field> is not set; skipped"
  /// as an error with the owner's object. `field` must outlive this (a string literal).
  template <class T>
  T* Get(const Ref<T>& ref, const Component& owner, std::string_view field) {
    if (T* target = ref.Get()) return target;
    Report(owner, field);
    return nullptr;
  }

 private:
  void Report(const Component& owner, std::string_view field);
  std::vector<std::string_view> reported;
};

}  // namespace engine
