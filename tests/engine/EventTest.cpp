/*
 * Checks the event class by letting handlers append to a string log, so one comparison shows both
 * who was called and in what order. A handler joins as an object plus member function, or as a
 * callable under a HandlerId tag, and the same identity later removes it or looks it up. Several
 * tests change the handler list, or destroy the event itself, from inside a running handler.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"

using engine::Event;

namespace {

// Listeners of one test point at the same log, so the order of its entries is the order of the
// calls across objects. The log must outlive them.
struct Listener {
    std::vector<std::string>* log;
    std::string name;
    void Hit() { log->push_back(name); }
    void HitInt(int v) { log->push_back(name + std::to_string(v)); }
};

TEST(EventTest, HandlersRunInJoinOrderAndRemovalTakesTheFirstOccurrence) {
    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"};
    Event<> e;
    e.Raise();  // empty: nothing
    e.Add(&a, &Listener::Hit);
    e.Add(&b, &Listener::Hit);
    e.Add(&a, &Listener::Hit);
    e.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a"}));
    log.clear();
    // The list a, b, a loses its first a and becomes b, a; taking the last one instead would leave
    // a, b.
    e.Remove(&a, &Listener::Hit);
    e.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a"}));
    e.Remove(&b, &Listener::Hit);
    e.Remove(&b, &Listener::Hit);  // absent: nothing
    EXPECT_EQ(e.Count(), 1u);
}

TEST(EventTest, ARaiseWorksOnTheListAsItStoodWhenItBegan) {
    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"}, c{&log, "c"};
    Event<int> e;
    // A lambda has no object and method to be identified by, so it joins under a tag made of an
    // address and a number.
    e.Add(engine::HandlerId::Tagged(&log, 1), [&](int v) {
        log.push_back("first" + std::to_string(v));
        e.Remove(&b, &Listener::HitInt);  // b's turn comes later: still called in this raise
        e.Add(&c, &Listener::HitInt);     // joins for the next raise only
    });
    e.Add(&a, &Listener::HitInt);
    e.Add(&b, &Listener::HitInt);
    e.Raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first1", "a1", "b1"}));
    log.clear();
    e.Raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"first2", "a2", "c2"}));
}

TEST(EventTest, ANestedRaiseWorksOnTheListAsItStoodWhenItBegan) {
    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"}, c{&log, "c"};
    Event<int> e;
    e.Add(engine::HandlerId::Tagged(&log, 1), [&](int v) {
        log.push_back("outer" + std::to_string(v));
        // Stops the recursion if the inner raise should reach this handler; its "outer2" entry
        // would then fail the comparison below.
        if (v != 1) return;
        e.Remove(&a, &Listener::HitInt);   // left before the inner raise: only the outer calls it
        e.Add(&c, &Listener::HitInt);      // joined before the inner raise: only the inner calls it
        // The handler goes on using its captures after this, so its callable has to stay alive
        // until the running call ends.
        e.RemoveId(engine::HandlerId::Tagged(&log, 1));  // itself, while running
        e.Raise(2);
        e.Remove(&b, &Listener::HitInt);   // left after the inner raise: both call it
    });
    e.Add(&a, &Listener::HitInt);
    e.Add(&b, &Listener::HitInt);
    e.Raise(1);
    // The outer raise holds tagged, a, b. Its first handler logs outer1, then the inner raise runs
    // over b, c and logs b2, c2 before the outer one resumes with a1, b1.
    EXPECT_EQ(log, (std::vector<std::string>{"outer1", "b2", "c2", "a1", "b1"}));
    EXPECT_EQ(e.Count(), 1u);
    EXPECT_TRUE(e.Contains(engine::HandlerId::Of(&c, &Listener::HitInt)));
    EXPECT_FALSE(e.Contains(engine::HandlerId::Of(&a, &Listener::HitInt)));
    log.clear();
    e.Raise(3);
    EXPECT_EQ(log, (std::vector<std::string>{"c3"}));
}

TEST(EventTest, AHandlerMayClearOrDestroyItsEvent) {
    std::vector<std::string> log;
    Listener a{&log, "a"};
    Event<> cleared;
    cleared.Add(engine::HandlerId::Tagged(&log, 1), [&] { cleared.Clear(); });
    cleared.Add(&a, &Listener::Hit);  // listed when the raise began: still called
    cleared.Raise();
    EXPECT_TRUE(cleared.Empty());
    cleared.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));

    auto owned = std::make_unique<Event<>>();
    // Resetting the pointer destroys the event while its own Raise is on the stack, so Raise must
    // not touch the event's members once this handler returns.
    owned->Add(engine::HandlerId::Tagged(&log, 1), [&] { owned.reset(); });
    owned->Add(&a, &Listener::Hit);  // its event is gone: the raise stops
    owned->Raise();
    EXPECT_EQ(owned, nullptr);
    // The log was not cleared, so its one entry is the "a" from the cleared event; a second would
    // mean the raise went on after the destruction.
    EXPECT_EQ(log.size(), 1u);
}

TEST(EventTest, OwnersWithTheSameMethodAreDistinct) {
    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"};
    Event<> e;
    e.Add(&a, &Listener::Hit);
    e.Add(&b, &Listener::Hit);
    // Both handlers share one method, so a match on the method alone would take out a, which
    // joined first.
    e.Remove(&b, &Listener::Hit);
    e.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    e.Clear();
    EXPECT_TRUE(e.Empty());
}

}  // namespace
