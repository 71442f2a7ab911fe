// StoredValue<T>: an observable value of the save data. Setting a different value stores it, asks the
// save system to save, then tells the subscribers of OnValueChanged (in that order).
#pragma once

#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/event.h"

/// Asks the registered save system for a save (nothing happens without one).
void RequestSave();

template <class T>
class StoredValue {
 public:
  StoredValue() = default;
  explicit StoredValue(T initial) : value(std::move(initial)) {}

  /// Raised after each change, with the new value.
  engine::Event<T> OnValueChanged;

  const T& Value() const { return value; }
  /// Stores v, requests a save and raises OnValueChanged — unless v equals the current value. A list
  /// is always taken as a change: only the very same list object would be equal.
  void SetValue(T v) {
    if constexpr (!kIsList) {
      if (value == v) return;
    }
    value = std::move(v);
    RequestSave();
    OnValueChanged.Raise(value);
  }
  /// The value for changes in place (adding to a list): no save request, no event; the caller saves.
  T& MutableValue() { return value; }

  template <class F>
  void DeclareFields(F& f) {
    if constexpr (kIsList) {
      // A stored list is read by adding its items to the existing one, not through the setter.
      f("Value", value);
    } else {
      f.Property(
          "Value", [this] { return value; }, [this](T v) { SetValue(std::move(v)); });
    }
  }

 private:
  static constexpr bool kIsList = !std::is_same_v<T, int> && !std::is_same_v<T, bool>;
  T value{};
};
