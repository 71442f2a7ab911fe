// Private to engine/physics: collects the broken scene settings of one component into a Status whose
// message names the object, the component and each field ("Track/Gate: BoxCollider.size ...").
#pragma once

#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/math.h"
#include "engine/core/result.h"
#include "engine/core/scene_object.h"
#include "engine/core/text.h"

namespace engine::detail {

inline std::string FormatVector(const Vector3& v) {
  std::string text = "(";
  text.append(FormatFloat(v.x)).append(", ").append(FormatFloat(v.y)).append(", ").append(FormatFloat(v.z));
  return text.append(")");
}

inline bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

class FieldCheck {
 public:
  explicit FieldCheck(const Component& component) : component_(component) {}

  /// Records a broken field: what it must be, what it holds, and the value used instead.
  void Fail(std::string_view field, std::string_view expected, std::string_view got, std::string_view replacement) {
    // Appended piece by piece (here and in FormatVector): g++ 12 misreports "literal" + string as an
    // overlapping copy.
    if (!message_.empty()) message_.append("; ");
    message_.append(component_.Type().name).append(".").append(field).append(" must be ").append(expected);
    message_.append(" (got ").append(got).append("), using ").append(replacement);
  }
  Status Result() const {
    if (message_.empty()) return Status::Ok();
    std::string text = component_.Owner().Path();
    text.append(": ").append(message_);
    return Status::Fail(std::move(text));
  }

 private:
  const Component& component_;
  std::string message_;
};

}  // namespace engine::detail
