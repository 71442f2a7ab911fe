// Event<Args...>: a multicast list of callbacks, and Connection, the subscriber's end of one of them.
// Subscribing appends a callback and hands back a Connection; the callback stays in the list as long
// as that connection lives, so a component that keeps its connections as members leaves every event
// when it is freed, whichever of the two goes first. Raising calls the callbacks in subscription order.
// During a raise, callbacks may subscribe, drop connections and raise the same event again: one whose
// connection is dropped is not called later in that raise; one that subscribes is called by raises
// that begin after it subscribed (a nested raise included), never by the raise it subscribed in.
//
// A destroyed component is freed at the end of the frame, after every teardown hook of that removal,
// and its connection members go only then. A component whose events may be raised from teardown
// hooks (a save on the way out, a scene unload) resets its connections in OnDestroy, so that once
// torn down it hears nothing more; until then it hears the rest of its last frame, as every hook does.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Connection;

namespace detail {

/// What a Connection asks of the event it belongs to, without knowing the event's arguments.
class EventLink {
 public:
  /// Removes the callback of subscription `id` (the connection has already let go of the event).
  virtual void Disconnect(uint64_t id) = 0;
  /// The connection of subscription `id` now lives at `connection` (it was moved).
  virtual void Rebind(uint64_t id, Connection* connection) = 0;

 protected:
  ~EventLink() = default;
  /// Tells a connection that its event is gone.
  static void Orphan(Connection& connection);
};

}  // namespace detail

/// Owns one subscription: destroying or resetting it removes the callback from its event. Move-only;
/// a moved-from or default connection is empty. It may outlive its event (it then reads as empty).
class Connection {
 public:
  Connection() = default;
  Connection(Connection&& other) noexcept : event_(other.event_), id_(other.id_) {
    other.event_ = nullptr;
    if (event_) event_->Rebind(id_, this);
  }
  Connection& operator=(Connection&& other) noexcept {
    if (this == &other) return *this;
    Reset();
    event_ = other.event_;
    id_ = other.id_;
    other.event_ = nullptr;
    if (event_) event_->Rebind(id_, this);
    return *this;
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() { Reset(); }

  /// Removes the callback from its event; an empty connection, or one whose event is gone, stays as it is.
  void Reset() {
    detail::EventLink* event = event_;
    event_ = nullptr;
    if (event) event->Disconnect(id_);
  }
  /// True while the callback is in a living event's list.
  bool IsConnected() const { return event_ != nullptr; }

 private:
  template <class... Args>
  friend class Event;
  friend class detail::EventLink;

  Connection(detail::EventLink& event, uint64_t id) : event_(&event), id_(id) {}

  detail::EventLink* event_ = nullptr;
  uint64_t id_ = 0;
};

inline void detail::EventLink::Orphan(Connection& connection) { connection.event_ = nullptr; }

template <class... Args>
class Event final : private detail::EventLink {
 public:
  using Callback = std::function<void(Args...)>;

  Event() = default;
  // An event belongs to its owner: copying an owner copies no subscribers, and assigning one keeps
  // the subscribers it had.
  Event(const Event&) : Event() {}
  Event& operator=(const Event&) { return *this; }
  /// The connections of the callbacks still subscribed read as empty from now on. An event may be
  /// destroyed by one of its own callbacks: that raise (and every raise of it around it) ends when the
  /// callback returns, and the callbacks are freed when the outermost raise returns.
  ~Event() {
    for (Entry& entry : entries_)
      if (entry.connection) Orphan(*entry.connection);
    if (raise_) {
      raise_->eventDestroyed = true;
      raise_->orphans = std::move(entries_);  // the running callbacks stay where they are
    }
  }

  /// Appends a callback; it stays subscribed as long as the returned connection lives.
  [[nodiscard]] Connection Subscribe(Callback callback) {
    const uint64_t id = ++lastId_;
    entries_.push_back({id, nullptr, std::make_unique<Callback>(std::move(callback)), false});
    ++liveCount_;
    Connection connection(*this, id);
    entries_.back().connection = &connection;  // rebound when it moves to its keeper
    return connection;
  }

  /// Calls every subscribed callback in subscription order; nothing happens without subscribers.
  void Raise(Args... args) {
    if (liveCount_ == 0) return;
    RaiseState own;
    RaiseState* outermost = raise_ ? raise_ : &own;
    raise_ = outermost;
    ++outermost->depth;
    // Callbacks that subscribe during this raise land past `count` and wait for the next one. Each
    // callback lives on the heap, so the list may grow (and move its entries) while one runs.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
      if (entries_[i].removed || !*entries_[i].callback) continue;
      Callback& callback = *entries_[i].callback;
      callback(args...);
      if (outermost->eventDestroyed) return;  // `this` is gone; `own`, if ours, frees the callbacks
    }
    if (--outermost->depth == 0) {
      raise_ = nullptr;
      if (outermost->removedAny) std::erase_if(entries_, [](const Entry& entry) { return entry.removed; });
    }
  }

  bool HasSubscribers() const { return liveCount_ > 0; }
  int SubscriberCount() const { return liveCount_; }

 private:
  struct Entry {
    uint64_t id;
    Connection* connection;
    std::unique_ptr<Callback> callback;
    bool removed;  // dropped during a raise; erased when the outermost raise ends
  };
  // Lives on the stack of the outermost raise in progress, which nested raises share.
  struct RaiseState {
    int depth = 0;
    bool removedAny = false;
    bool eventDestroyed = false;
    std::vector<Entry> orphans;  // the entries of an event destroyed during the raise
  };

  void Disconnect(uint64_t id) override {
    auto it = Find(id);
    if (it == entries_.end()) return;
    --liveCount_;
    if (raise_) {
      // The callback may be running (it may have dropped its own connection): keep it until the end.
      it->removed = true;
      it->connection = nullptr;
      raise_->removedAny = true;
    } else {
      entries_.erase(it);
    }
  }
  void Rebind(uint64_t id, Connection* connection) override {
    auto it = Find(id);
    if (it != entries_.end()) it->connection = connection;
  }
  // Entries stay in id order (appended with growing ids, erased in place), so the search halves.
  typename std::vector<Entry>::iterator Find(uint64_t id) {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                               [](const Entry& entry, uint64_t key) { return entry.id < key; });
    return it != entries_.end() && it->id == id && !it->removed ? it : entries_.end();
  }

  std::vector<Entry> entries_;
  uint64_t lastId_ = 0;
  int liveCount_ = 0;
  RaiseState* raise_ = nullptr;
};

}  // namespace engine
