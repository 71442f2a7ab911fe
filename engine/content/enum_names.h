// Names of an enum's values for content files and the save text: a field of an enum type reads a
// name or a number and writes the name. Declare the names beside the enum, in its namespace:
//
//   enum class LevelSource { Scene, Prefab, Custom };
//   ENGINE_ENUM_NAMES(LevelSource, Scene, Prefab, Custom)
//
// An enum without declared names reads and writes numbers only.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

namespace engine {

template <class E>
struct EnumEntry {
  E value;
  std::string_view name;
};

/// The value-name pairs of one enum, in declaration order.
template <class E>
class EnumNameTable {
 public:
  /// `names` is the stringised list of the values ("Scene, Prefab, Custom").
  EnumNameTable(std::initializer_list<E> values, std::string_view names) {
    for (E value : values) {
      const size_t comma = names.find(',');
      std::string_view name = names.substr(0, comma);
      while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
      while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
      entries_.push_back({value, name});
      names = comma == std::string_view::npos ? std::string_view() : names.substr(comma + 1);
    }
  }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  std::vector<EnumEntry<E>> entries_;
};

/// An enum whose names were declared with ENGINE_ENUM_NAMES (found by argument-dependent lookup).
template <class E>
concept NamedEnum = requires(E e) {
  { EnumEntries(e).begin()->name } -> std::convertible_to<std::string_view>;
};

}  // namespace engine

/// Declares the names of an enum's values; place it in the enum's namespace, after the enum.
#define ENGINE_ENUM_NAMES(Enum, ...)                                               \
  [[maybe_unused]] inline const ::engine::EnumNameTable<Enum>& EnumEntries(Enum) { \
    using enum Enum;                                                               \
    static const ::engine::EnumNameTable<Enum> table({__VA_ARGS__}, #__VA_ARGS__); \
    return table;                                                                  \
  }
