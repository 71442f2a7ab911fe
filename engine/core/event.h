// Event<Args...>: a multicast list of callbacks. Subscribing appends, unsubscribing removes the
// callback with the same subscription key, raising calls them in order. Subscribers may subscribe or
// unsubscribe during a raise: one that unsubscribes is not called later in that raise, one that
// subscribes is called from the next raise on.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

/// Identifies one subscription; Unsubscribe takes it. Zero is none.
using SubscriptionId = uint64_t;

template <class... Args>
class Event {
 public:
  using Callback = std::function<void(Args...)>;

  Event() = default;
  // An event belongs to its owner: copying an owner copies no subscribers.
  Event(const Event&) {}
  Event& operator=(const Event&) { return *this; }

  /// Appends a callback; returns its id.
  SubscriptionId Subscribe(Callback callback) {
    SubscriptionId id = ++lastId_;
    entries_.push_back({id, nullptr, std::move(callback)});
    return id;
  }
  /// Appends a callback keyed by an owner pointer and a tag, so that the same (owner, tag) pair can
  /// be unsubscribed later without keeping the id: the C++ form of "the same method of the same
  /// object". Subscribing the same pair twice adds it twice, as with any delegate list.
  SubscriptionId Subscribe(const void* owner, int tag, Callback callback) {
    SubscriptionId id = ++lastId_;
    entries_.push_back({id, owner, std::move(callback), tag});
    return id;
  }

  /// Removes the subscription with this id (no effect when absent).
  void Unsubscribe(SubscriptionId id) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if (it->id == id) {
        Erase(it);
        return;
      }
    }
  }
  /// Removes the last subscription of (owner, tag), as removing a delegate removes its last entry.
  void Unsubscribe(const void* owner, int tag) {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
      if (it->owner == owner && it->tag == tag && owner != nullptr) {
        Erase(std::next(it).base());
        return;
      }
    }
  }
  /// Removes every subscription of an owner.
  void UnsubscribeAll(const void* owner) {
    for (auto it = entries_.begin(); it != entries_.end();) {
      if (owner != nullptr && it->owner == owner) {
        it = Erase(it);
      } else {
        ++it;
      }
    }
  }

  /// Calls every subscriber in subscription order; nothing happens without subscribers.
  void Raise(Args... args) {
    if (entries_.empty()) return;
    // Snapshot the ids so that changes during the raise neither skip nor repeat anyone.
    std::vector<SubscriptionId> ids;
    ids.reserve(entries_.size());
    for (const Entry& entry : entries_) ids.push_back(entry.id);
    for (SubscriptionId id : ids) {
      for (Entry& entry : entries_) {
        if (entry.id == id) {
          if (entry.callback) {
            Callback callback = entry.callback;  // survives an unsubscribe from inside
            callback(args...);
          }
          break;
        }
      }
    }
  }

  bool HasSubscribers() const { return !entries_.empty(); }
  int SubscriberCount() const { return static_cast<int>(entries_.size()); }
  void Clear() { entries_.clear(); }

 private:
  struct Entry {
    SubscriptionId id;
    const void* owner;
    Callback callback;
    int tag = 0;
  };
  typename std::vector<Entry>::iterator Erase(typename std::vector<Entry>::iterator it) { return entries_.erase(it); }

  std::vector<Entry> entries_;
  SubscriptionId lastId_ = 0;
};

}  // namespace engine
