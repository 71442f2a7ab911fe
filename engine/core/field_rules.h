// The rule check of field declarations (fields.h): each rule a declaration carries
// (`f("radius", radius).NonNegative()`) is checked here, and a broken value is put back to its
// default, the value of the member initialiser in a freshly built object of the class (built only
// when a value is broken; a component's constructor and destructor must not need its owner). Required
// references (`f.Required("body", body)`) left unset are listed too; they are never repaired. One
// check serves scene loading, `longstride check` and the physics world, so a rule and its default
// are written once, in the declaration.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/result.h"

namespace engine {

class Component;

/// What the check found in one field of an object.
struct FieldFault {
  enum class Kind {
    /// The value broke its rule and was put back to its default.
    BrokenValue,
    /// A required reference is not set.
    MissingReference,
  };
  Kind kind;
  /// "BoxCollider.size must be finite and not negative (got (-1, 1, 1)), using (1, 1, 1)", or
  /// "Follower.target is not set".
  std::string text;
};

/// "<Class>.<field> is not set": the words for a missing required reference, shared by the check
/// and by the report of components at run time (required_references.h).
std::string MissingReferenceText(std::string_view className, std::string_view field);

/// Checks the rules of `component`'s declared fields and puts each broken value back to its default.
/// The message names the object and every broken field ("Track/Ramp: BoxCollider.size must be
/// finite and not negative (got (-1, 1, 1)), using (1, 1, 1); ..."). Required references are left
/// to the component, which reports them when it needs them.
Status RepairBrokenFields(Component& component);

/// What the rules accept, for setters that assert the same as the declaration checks.
namespace field_rules {

template <class T>
inline constexpr int kComponents = 0;
template <>
inline constexpr int kComponents<Vector2> = 2;
template <>
inline constexpr int kComponents<Vector3> = 3;
template <>
inline constexpr int kComponents<Vector4> = 4;

/// True when `accepts` holds for a number, or for every component of a vector.
template <class T, class Accepts>
bool Each(const T& value, Accepts accepts) {
  if constexpr (constexpr int components = kComponents<T>; components > 0) {
    for (int i = 0; i < components; ++i)
      if (!accepts(value[i])) return false;
    return true;
  } else {
    static_assert(std::is_arithmetic_v<T>, "field rules take numbers and vectors");
    return accepts(value);
  }
}

template <class T>
bool IsFinite(const T& value) {
  return Each(value, [](auto v) {
    if constexpr (std::is_floating_point_v<decltype(v)>) {
      return std::isfinite(v);
    } else {
      return true;
    }
  });
}
template <class T>
bool IsNonNegative(const T& value) {
  return IsFinite(value) && Each(value, [](auto v) { return v >= 0; });
}
template <class T>
bool IsPositive(const T& value) {
  return IsFinite(value) && Each(value, [](auto v) { return v > 0; });
}
template <class T>
bool InRange(T value, T lo, T hi) {
  return lo <= value && value <= hi;
}
template <class T>
bool HasOnlyFlags(T value, T mask) {
  return (value & ~mask) == 0;
}

/// "0.5", "(1, 1, 1)", "31": values as the check's messages write them.
std::string Describe(float value);
std::string Describe(double value);
std::string Describe(int64_t value);
std::string Describe(const Vector2& value);
std::string Describe(const Vector3& value);
std::string Describe(const Vector4& value);
template <class T>
std::string Describe(T value) requires std::is_integral_v<T> {
  return Describe(static_cast<int64_t>(value));
}

/// "0 to 31", or each value for short ranges of integers ("0, 1 or 2").
std::string RangeWords(int64_t lo, int64_t hi);
std::string RangeWords(double lo, double hi);
/// "a combination of the bits 2 to 64".
std::string FlagWords(uint64_t mask);

}  // namespace field_rules

namespace detail {

/// Where a checked field sits: "BoxCollider", then ".size", ".points[2].x". Built into text only
/// when a field breaks its rule.
struct FieldPath {
  const FieldPath* parent = nullptr;
  std::string_view name;
  /// The item of a list, or npos.
  size_t index = std::string_view::npos;
  std::string Text() const;
};

/// The declared members of a record in declaration order (nullptr for properties).
struct MemberAddresses {
  std::vector<const void*> members;
  template <class M>
  IgnoredFieldRules operator()(std::string_view, M& member) {
    members.push_back(&member);
    return {};
  }
  template <class T>
  void Required(std::string_view, Ref<T>& member) {
    members.push_back(&member);
  }
  template <class Get, class Set>
  void Property(std::string_view, Get&&, Set&&) {
    members.push_back(nullptr);
  }
};

template <class Record>
class RuleChecker;

/// The rules of one field as the check sees them: each rule is checked as it is named, and a broken
/// value is put back to the field's default before the next rule looks at it.
template <class Record, class M>
class RuleCheck {
 public:
  RuleCheck(RuleChecker<Record>& checker, std::string_view name, M& member, size_t index)
      : checker_(checker), name_(name), member_(member), index_(index) {}

  RuleCheck& Finite() {
    return Keep(field_rules::IsFinite(member_), [] { return std::string("finite"); });
  }
  RuleCheck& NonNegative() {
    return Keep(field_rules::IsNonNegative(member_),
                [] { return std::string(IsWhole() ? "not negative" : "finite and not negative"); });
  }
  RuleCheck& Positive() {
    return Keep(field_rules::IsPositive(member_), [] { return std::string("a positive number"); });
  }
  template <class T>
  RuleCheck& Range(T lo, T hi) {
    static_assert(std::is_arithmetic_v<M>, "Range(): the field must be a number");
    return Keep(field_rules::InRange(member_, static_cast<M>(lo), static_cast<M>(hi)), [lo, hi] {
      if constexpr (IsWhole()) {
        return field_rules::RangeWords(static_cast<int64_t>(lo), static_cast<int64_t>(hi));
      } else {
        return field_rules::RangeWords(static_cast<double>(lo), static_cast<double>(hi));
      }
    });
  }
  /// Keeps the known bits of a broken value rather than its default: the designer's other flags stay.
  template <class T>
  RuleCheck& Flags(T mask) {
    static_assert(std::is_integral_v<M>, "Flags(): the field must be an integer");
    const M bits = static_cast<M>(mask);
    if (field_rules::HasOnlyFlags(member_, bits)) return *this;
    const M kept = static_cast<M>(member_ & bits);
    checker_.Broken(name_, field_rules::FlagWords(static_cast<uint64_t>(bits)), field_rules::Describe(member_),
                    field_rules::Describe(kept));
    member_ = kept;
    return *this;
  }

 private:
  static constexpr bool IsWhole() { return std::is_integral_v<M>; }

  template <class Words>
  RuleCheck& Keep(bool ok, Words expected) {
    if (ok) return *this;
    const M& fallback = checker_.template Default<M>(index_);
    checker_.Broken(name_, expected(), field_rules::Describe(member_), field_rules::Describe(fallback));
    member_ = fallback;
    return *this;
  }

  RuleChecker<Record>& checker_;
  std::string_view name_;
  M& member_;
  size_t index_;
};

/// The visitor of the check: walks a record's declaration (and the records and lists of records
/// inside it), adding what it finds to `faults`.
template <class Record>
class RuleChecker {
 public:
  RuleChecker(const FieldPath& path, std::vector<FieldFault>& faults) : path_(path), faults_(faults) {}

  template <class M>
  RuleCheck<Record, M> operator()(std::string_view name, M& member) {
    const size_t index = next_++;
    CheckInside(name, member);
    return RuleCheck<Record, M>(*this, name, member, index);
  }

  template <class T>
  void Required(std::string_view name, Ref<T>& member) {
    ++next_;
    if (member.Get()) return;
    faults_.push_back({FieldFault::Kind::MissingReference, MissingReferenceText(path_.Text(), name)});
  }

  template <class Get, class Set>
  void Property(std::string_view, Get&&, Set&&) {
    ++next_;
  }

  void Broken(std::string_view name, const std::string& expected, const std::string& got, const std::string& used) {
    const FieldPath field{&path_, name};
    std::string text = field.Text();
    // Appended piece by piece: g++ 12 misreports "literal" + string as an overlapping copy.
    text.append(" must be ").append(expected).append(" (got ").append(got).append("), using ").append(used);
    faults_.push_back({FieldFault::Kind::BrokenValue, std::move(text)});
  }

  /// The value of the member at `index` in a freshly built record: its initialiser.
  template <class M>
  const M& Default(size_t index) {
    static_assert(std::is_default_constructible_v<Record>,
                  "a field with rules needs a default-constructible class to take its default from");
    if (!fresh_) {
      fresh_ = std::make_unique<Record>();
      fresh_->DeclareFields(defaults_);
    }
    return *static_cast<const M*>(defaults_.members[index]);
  }

 private:
  template <class M>
  void CheckInside(std::string_view name, M& member) {
    if constexpr (IsVector<M>::value) {
      using Item = typename M::value_type;
      if constexpr (DeclaresFields<Item, RuleChecker<Item>>) {
        for (size_t i = 0; i < member.size(); ++i) {
          const FieldPath item{&path_, name, i};
          RuleChecker<Item> inner(item, faults_);
          member[i].DeclareFields(inner);
        }
      }
    } else if constexpr (DeclaresFields<M, RuleChecker<M>>) {
      const FieldPath inside{&path_, name};
      RuleChecker<M> inner(inside, faults_);
      member.DeclareFields(inner);
    }
  }

  const FieldPath& path_;
  std::vector<FieldFault>& faults_;
  size_t next_ = 0;
  std::unique_ptr<Record> fresh_;
  MemberAddresses defaults_;
};

}  // namespace detail

/// Checks the rules of `record`'s declared fields, named `className` in the messages; broken values
/// are put back to their defaults. Empty when every value keeps its rule and every required
/// reference is set.
template <class T>
std::vector<FieldFault> CheckFields(T& record, std::string_view className) {
  std::vector<FieldFault> faults;
  const detail::FieldPath path{nullptr, className};
  detail::RuleChecker<T> checker(path, faults);
  record.DeclareFields(checker);
  return faults;
}

}  // namespace engine
