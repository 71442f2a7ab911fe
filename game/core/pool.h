// Pool<T>: a stack of reusable objects; the last stored is handed out first. New objects come from a
// creation function when the pool is empty.
#pragma once

#include <functional>
#include <vector>

template <class T>
class Pool {
 public:
  /// Stores the callbacks; makes nothing in advance. Any callback may be empty.
  Pool(int initialBufferSize, std::function<T()> customCreationFunc, std::function<void(T&)> ResetAction,
       std::function<void(T&)> OnetimeInitAction)
      : _customCreationFunc(std::move(customCreationFunc)),
        _resetAction(std::move(ResetAction)),
        _onetimeInitAction(std::move(OnetimeInitAction)) {
    if (initialBufferSize > 0) _objectStack.reserve(static_cast<size_t>(initialBufferSize));
  }

  /// A stored object (no callback runs), or a new one with its one-time initialisation applied. Without
  /// a creation function the new object is T's empty value ("none").
  T Create() {
    if (!_objectStack.empty()) {
      T object = std::move(_objectStack.back());
      _objectStack.pop_back();
      return object;
    }
    T object = _customCreationFunc ? _customCreationFunc() : T{};
    if (_onetimeInitAction) _onetimeInitAction(object);
    return object;
  }

  /// Resets the object (when a reset callback is set) and keeps it for the next Create().
  void Store(T obj) {
    if (_resetAction) _resetAction(obj);
    _objectStack.push_back(std::move(obj));
  }

  int GetSize() const { return static_cast<int>(_objectStack.size()); }

 private:
  const std::function<T()> _customCreationFunc;
  std::vector<T> _objectStack;
  const std::function<void(T&)> _resetAction;
  const std::function<void(T&)> _onetimeInitAction;
};
