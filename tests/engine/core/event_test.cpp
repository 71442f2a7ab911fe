// Events and their connections: call order, changes to the list during a raise (nested raises too),
// and every order in which an event, its connections and their components may go.
#include "engine/core/event.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "tests/support/test_runtime.h"

using namespace engine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Subscribes a callback that records `label`. Its captures are too big for std::function's inline
// buffer, so they live on the heap, where ASan sees a callback used after it was freed.
Connection Record(Event<>& event, std::vector<std::string>& calls, std::string label) {
  return event.Subscribe([&calls, label = std::move(label)] { calls.push_back(label); });
}

TEST(EventTest, RaisesInSubscriptionOrderUntilEachConnectionGoes) {
  Event<> event;
  std::vector<std::string> calls;
  Connection a = Record(event, calls, "a");
  Connection b = Record(event, calls, "b");
  auto c = std::make_unique<Connection>(Record(event, calls, "c"));
  EXPECT_EQ(event.SubscriberCount(), 3);
  event.Raise();
  EXPECT_THAT(calls, ElementsAre("a", "b", "c"));

  calls.clear();
  b.Reset();
  EXPECT_FALSE(b.IsConnected());
  c.reset();  // destroying a connection removes its callback as resetting does
  event.Raise();
  EXPECT_THAT(calls, ElementsAre("a"));
  EXPECT_EQ(event.SubscriberCount(), 1);

  b.Reset();  // a second reset, and the reset of an empty connection, change nothing
  Connection none;
  none.Reset();
  EXPECT_FALSE(none.IsConnected());
  EXPECT_TRUE(a.IsConnected());
  EXPECT_EQ(event.SubscriberCount(), 1);
}

TEST(EventTest, PassesItsArgumentsToEveryCallback) {
  Event<int, const std::string&> event;
  std::vector<std::string> calls;
  Connection first = event.Subscribe([&](int n, const std::string& s) { calls.push_back(s + std::to_string(n)); });
  Connection second = event.Subscribe([&](int n, const std::string& s) { calls.push_back(std::to_string(n) + s); });
  event.Raise(7, "x");
  EXPECT_THAT(calls, ElementsAre("x7", "7x"));
}

TEST(EventTest, AnEmptyCallbackIsSkipped) {
  Event<> event;
  std::vector<std::string> calls;
  Connection empty = event.Subscribe(nullptr);
  Connection a = Record(event, calls, "a");
  event.Raise();
  EXPECT_THAT(calls, ElementsAre("a"));
}

TEST(EventTest, ACallbackDroppedDuringARaiseIsNotCalledLaterInIt) {
  // Each case: the index of the callback that drops a connection, and the index it drops.
  struct Case {
    int dropper, dropped;
    std::vector<std::string> firstRaise, secondRaise;
  };
  const Case cases[] = {
      {0, 2, {"0", "1"}, {"0", "1"}},       // a later one: skipped at once
      {2, 0, {"0", "1", "2"}, {"1", "2"}},  // an earlier one: already called
      {1, 1, {"0", "1", "2"}, {"0", "2"}},  // itself, while it runs
  };
  for (const Case& test : cases) {
    SCOPED_TRACE("callback " + std::to_string(test.dropper) + " drops " + std::to_string(test.dropped));
    Event<> event;
    std::vector<std::string> calls;
    Connection connections[3];
    std::weak_ptr<int> droppedToken;
    for (int i = 0; i < 3; ++i) {
      auto held = std::make_shared<int>(i);
      if (i == test.dropped) droppedToken = held;
      connections[i] = event.Subscribe([&, i, held, label = std::to_string(i)] {
        if (i == test.dropper) connections[test.dropped].Reset();
        calls.push_back(label);  // its captures must survive its own reset
      });
    }
    event.Raise();
    EXPECT_EQ(calls, test.firstRaise);
    EXPECT_EQ(event.SubscriberCount(), 2);
    EXPECT_TRUE(droppedToken.expired()) << "the dropped callback is freed when the raise ends";
    calls.clear();
    event.Raise();
    EXPECT_EQ(calls, test.secondRaise);
  }
}

TEST(EventTest, ACallbackSubscribedDuringARaiseWaitsForTheNextRaise) {
  Event<> event;
  std::vector<std::string> calls;
  std::vector<Connection> added;
  Connection a = event.Subscribe([&, label = std::string("a")] {
    // Enough subscriptions to grow the list several times while this callback runs.
    for (int i = 0; i < 40; ++i) added.push_back(Record(event, calls, "new"));
    calls.push_back(label);
  });
  Connection b = Record(event, calls, "b");
  event.Raise();
  EXPECT_THAT(calls, ElementsAre("a", "b"));
  EXPECT_EQ(event.SubscriberCount(), 42);

  calls.clear();
  added.erase(added.begin() + 1, added.end());
  a.Reset();
  event.Raise();
  EXPECT_THAT(calls, ElementsAre("b", "new"));
}

TEST(EventTest, NestedRaisesShareTheChangesOfTheOuterOne) {
  Event<int> event;
  std::vector<std::string> calls;
  Connection late, victim;
  Connection first = event.Subscribe([&](int depth) {
    calls.push_back("first" + std::to_string(depth));
    if (depth == 0) {
      late = event.Subscribe([&](int d) { calls.push_back("late" + std::to_string(d)); });
      event.Raise(1);  // begins after `late` subscribed, so it calls it
    }
  });
  Connection second = event.Subscribe([&](int depth) {
    calls.push_back("second" + std::to_string(depth));
    if (depth == 1) victim.Reset();  // dropped in the nested raise: the outer one skips it too
  });
  victim = event.Subscribe([&](int depth) { calls.push_back("victim" + std::to_string(depth)); });

  event.Raise(0);
  EXPECT_THAT(calls, ElementsAre("first0", "first1", "second1", "late1", "second0"));
  EXPECT_EQ(event.SubscriberCount(), 3);
  calls.clear();
  event.Raise(2);
  EXPECT_THAT(calls, ElementsAre("first2", "second2", "late2"));
}

TEST(EventTest, AConnectionOutlivesItsEvent) {
  std::vector<std::string> calls;
  auto event = std::make_unique<Event<>>();
  Connection kept = Record(*event, calls, "kept");
  auto moved = std::make_unique<Connection>(Record(*event, calls, "moved"));
  event.reset();
  EXPECT_FALSE(kept.IsConnected());
  EXPECT_FALSE(moved->IsConnected());
  kept.Reset();                          // nothing left to remove
  Connection taken = std::move(*moved);  // nor to rebind
  moved.reset();
  EXPECT_FALSE(taken.IsConnected());
  EXPECT_THAT(calls, IsEmpty());
}

TEST(EventTest, AMovedConnectionStaysConnectedAtItsNewPlace) {
  auto event = std::make_unique<Event<>>();
  std::vector<std::string> calls;
  auto source = std::make_unique<Connection>(Record(*event, calls, "a"));
  Connection target = Record(*event, calls, "b");
  target = std::move(*source);  // drops "b", takes over "a"
  EXPECT_FALSE(source->IsConnected());
  source.reset();  // the old place goes: the event must not remember it
  EXPECT_TRUE(target.IsConnected());
  event->Raise();
  EXPECT_THAT(calls, ElementsAre("a"));

  Connection moved(std::move(target));
  EXPECT_FALSE(target.IsConnected());
  Connection& same = target;
  target = std::move(same);  // a moved-from connection moved onto itself stays empty
  EXPECT_FALSE(target.IsConnected());
  event.reset();  // tells the connection where it now lives, not where it was
  EXPECT_FALSE(moved.IsConnected());
}

TEST(EventTest, AnEventDestroyedByItsOwnCallbackEndsTheRaise) {
  std::vector<std::string> calls;
  auto event = std::make_unique<Event<int>>();
  Connection before = event->Subscribe([&](int depth) {
    calls.push_back("before" + std::to_string(depth));
    if (depth == 0) event->Raise(1);
  });
  Connection killer = event->Subscribe([&, label = std::string("killer")](int depth) {
    event.reset();
    calls.push_back(label + std::to_string(depth));  // its captures live until the raise returns
  });
  Connection after = event->Subscribe([&](int depth) { calls.push_back("after" + std::to_string(depth)); });
  event->Raise(0);
  EXPECT_THAT(calls, ElementsAre("before0", "before1", "killer1"));
  EXPECT_FALSE(before.IsConnected());
  EXPECT_FALSE(killer.IsConnected());
  EXPECT_FALSE(after.IsConnected());
}

struct Owner {
  Event<> changed;
};

TEST(EventTest, CopyingTheOwnerCopiesNoSubscribers) {
  Owner original;
  std::vector<std::string> calls;
  Connection a = Record(original.changed, calls, "a");
  Owner copy = original;
  EXPECT_FALSE(copy.changed.HasSubscribers());
  copy.changed.Raise();
  EXPECT_THAT(calls, IsEmpty());

  original = copy;  // assigning keeps the subscribers an event had
  original.changed.Raise();
  EXPECT_THAT(calls, ElementsAre("a"));
}

// A component that listens to an event from a component of another object for as long as it lives.
class Broadcaster : public Component {
 public:
  Event<> changed;
};

class Listener : public Component {
 public:
  void Listen(Event<>& event) {
    connection = event.Subscribe([this] { journal.push_back(*label); });
  }
  /// As the game's components do: leave at teardown, not only when freed.
  bool leaveOnDestroy = true;
  static inline std::vector<std::string> journal;

 protected:
  void OnDestroy() override {
    if (leaveOnDestroy) connection.Reset();
  }

 private:
  std::unique_ptr<std::string> label = std::make_unique<std::string>("listener");
  Connection connection;
};

// Raises its event from its own teardown, as a component that saves (and so notifies) when it goes.
class RaisesOnDestroy : public Component {
 public:
  Event<>* event = nullptr;

 protected:
  void OnDestroy() override { event->Raise(); }
};

class EventComponentTest : public ::testing::Test {
 protected:
  void SetUp() override { Listener::journal.clear(); }
  Runtime runtime;
  Broadcaster& broadcaster = runtime.CreateObject("Broadcaster").AddComponent<Broadcaster>();
};

TEST_F(EventComponentTest, ADestroyedListenerHearsTheRestOfTheFrameThenNothing) {
  Listener& listener = runtime.CreateObject("Listener").AddComponent<Listener>();
  listener.Listen(broadcaster.changed);
  Destroy(listener.Owner());
  broadcaster.changed.Raise();  // the object is removed at the end of the frame, not before
  EXPECT_THAT(Listener::journal, ElementsAre("listener"));
  runtime.Frame(testing_support::kFrame);
  EXPECT_FALSE(broadcaster.changed.HasSubscribers());
  broadcaster.changed.Raise();
  EXPECT_THAT(Listener::journal, ElementsAre("listener"));
}

TEST_F(EventComponentTest, ATornDownListenerMissesRaisesFromLaterTeardownHooks) {
  // The listener's teardown runs first; the raiser's runs after it in the same removal. A listener
  // that left only when freed would still hear that raise, though its OnDestroy has run.
  for (bool leaveOnDestroy : {true, false}) {
    SCOPED_TRACE(leaveOnDestroy ? "leaves on destroy" : "leaves when freed");
    Listener::journal.clear();
    Listener& listener = runtime.CreateObject("Listener").AddComponent<Listener>();
    listener.leaveOnDestroy = leaveOnDestroy;
    listener.Listen(broadcaster.changed);
    RaisesOnDestroy& raiser = runtime.CreateObject("Raiser").AddComponent<RaisesOnDestroy>();
    raiser.event = &broadcaster.changed;
    Destroy(listener.Owner());
    Destroy(raiser.Owner());
    runtime.Frame(testing_support::kFrame);
    EXPECT_EQ(Listener::journal.size(), leaveOnDestroy ? 0u : 1u);
    EXPECT_FALSE(broadcaster.changed.HasSubscribers()) << "freed with its object either way";
  }
}

TEST_F(EventComponentTest, ListenerAndBroadcasterMayGoInEitherOrder) {
  for (bool broadcasterFirst : {true, false}) {
    SCOPED_TRACE(broadcasterFirst ? "broadcaster first" : "listener first");
    Broadcaster& source = runtime.CreateObject("Source").AddComponent<Broadcaster>();
    Listener& listener = runtime.CreateObject("Listener").AddComponent<Listener>();
    listener.leaveOnDestroy = false;  // only the member's own destruction is left to clean up
    listener.Listen(source.changed);
    Component& first = broadcasterFirst ? static_cast<Component&>(source) : listener;
    Component& second = broadcasterFirst ? static_cast<Component&>(listener) : source;
    Destroy(first.Owner());
    runtime.Frame(testing_support::kFrame);
    Destroy(second.Owner());
    runtime.Frame(testing_support::kFrame);  // ASan reports it if either touched the freed other
  }
  EXPECT_THAT(Listener::journal, IsEmpty());
}

}  // namespace
