/*
 * Turns the outcome of field checks into readable text. RepairBrokenFields runs the check
 * registered on the component's type and joins the broken values it reports into one status
 * message. The helpers below it supply the pieces: the rule check asks RangeWords or FlagWords for
 * what was expected and Describe for the values, and FieldPath::Text names the field.
 */
#include "engine/core/field_rules.h"

#include <bit>

#include "engine/core/component_type.h"
#include "engine/core/scene_object.h"
#include "engine/core/text.h"

namespace engine {

std::string MissingReferenceText(std::string_view className, std::string_view field) {
  std::string text(className);
  text.append(".").append(field).append(" is not set");
  return text;
}

Status RepairBrokenFields(Component& component) {
  if (!component.Type().checkFields) return Status::Ok();
  std::string message;
  for (const FieldFault& fault : component.Type().checkFields(component)) {
    if (fault.kind != FieldFault::Kind::BrokenValue) continue;
    // The object's path is prepended once, before the first fault; later faults follow after "; ".
    message.append(message.empty() ? component.Owner().Path() + ": " : "; ").append(fault.text);
  }
  return message.empty() ? Status::Ok() : Status::Fail(std::move(message));
}

namespace field_rules {
namespace {
template <class V>
std::string DescribeVector(const V& value, int count) {
  std::string text = "(";
  for (int i = 0; i < count; ++i) text.append(i ? ", " : "").append(FormatFloat(value[i]));
  return text.append(")");
}
}  // namespace

std::string Describe(float value) { return FormatFloat(value); }
std::string Describe(double value) { return FormatDouble(value); }
std::string Describe(int64_t value) { return std::to_string(value); }
std::string Describe(const Vector2& value) { return DescribeVector(value, 2); }
std::string Describe(const Vector3& value) { return DescribeVector(value, 3); }
std::string Describe(const Vector4& value) { return DescribeVector(value, 4); }

std::string RangeWords(int64_t lo, int64_t hi) {
  if (hi - lo == 1) return std::to_string(lo) + " or " + std::to_string(hi);
  if (hi - lo == 2) return std::to_string(lo) + ", " + std::to_string(lo + 1) + " or " + std::to_string(hi);
  return std::to_string(lo) + " to " + std::to_string(hi);
}

std::string RangeWords(double lo, double hi) { return FormatDouble(lo) + " to " + FormatDouble(hi); }

std::string FlagWords(uint64_t mask) {
  // Lowest and highest set bits: a mask of 12 gives 4 and 8.
  const uint64_t low = mask & -mask;
  const uint64_t high = mask ? uint64_t{1} << (63 - std::countl_zero(mask)) : 0;
  // A run of neighbouring bits reads as its ends; scattered bits are listed.
  // Appended piece by piece: g++ 12 misreports "literal" + string as an overlapping copy.
  std::string text = "a combination of the bits ";
  // Dividing by the lowest bit moves a run down to bit 0, where adding 1 carries past all of it:
  // 12 / 4 = 3 and 3 & 4 = 0, so "4 to 8". For 10, 5 & 6 = 4, so 2 and 8 are listed. Testing the
  // mask first avoids dividing by zero.
  if (mask && (mask / low & (mask / low + 1)) == 0)
    return text.append(std::to_string(low)).append(" to ").append(std::to_string(high));
  bool first = true;
  // With the top bit in the mask, the shift ends at 0, which is still <= mask; the `bit &&` test
  // stops the loop there.
  for (uint64_t bit = 1; bit && bit <= mask; bit <<= 1) {
    if (!(mask & bit)) continue;
    text.append(first ? "" : ", ").append(std::to_string(bit));
    first = false;
  }
  return text;
}

}  // namespace field_rules

namespace detail {

std::string FieldPath::Text() const {
  // Recurses to the root first, so names come out from the outermost record inwards.
  std::string text = parent ? parent->Text() + "." : std::string();
  text.append(name);
  if (index != std::string_view::npos) text.append("[").append(std::to_string(index)).append("]");
  return text;
}

}  // namespace detail
}  // namespace engine
