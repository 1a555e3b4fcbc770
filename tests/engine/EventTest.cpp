#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Event.h"

using engine::Event;

namespace {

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

TEST(EventTest, OwnersWithTheSameMethodAreDistinct) {
    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"};
    Event<> e;
    e.Add(&a, &Listener::Hit);
    e.Add(&b, &Listener::Hit);
    e.Remove(&b, &Listener::Hit);
    e.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    e.Clear();
    EXPECT_TRUE(e.Empty());
}

}  // namespace
