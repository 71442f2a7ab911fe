// Private to engine/physics: collects the broken scene settings of one component into a Status whose
// message names the object, the component and each field ("Track/Gate: BoxCollider.size ...").
#pragma once

#include <cmath>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/math.h"
#include "engine/core/result.h"
#include "engine/core/scene_object.h"
#include "engine/core/text.h"

namespace engine::detail {

inline std::string FormatVector(const Vector3& v) {
  return "(" + FormatFloat(v.x) + ", " + FormatFloat(v.y) + ", " + FormatFloat(v.z) + ")";
}

inline bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

class FieldCheck {
 public:
  explicit FieldCheck(const Component& component) : component_(component) {}

  /// Records a broken field: what it must be, what it holds, and the value used instead.
  void Fail(std::string_view field, std::string_view expected, std::string_view got, std::string_view replacement) {
    if (!message_.empty()) message_ += "; ";
    message_ += component_.Type().name + "." + std::string(field) + " must be " + std::string(expected) + " (got " +
                std::string(got) + "), using " + std::string(replacement);
  }
  Status Result() const {
    return message_.empty() ? Status::Ok() : Status::Fail(component_.Owner().Path() + ": " + message_);
  }

 private:
  const Component& component_;
  std::string message_;
};

}  // namespace engine::detail
