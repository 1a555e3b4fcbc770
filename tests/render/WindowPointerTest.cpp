// The window's pointer source: button changes gathered within one frame reach the world one
// frame each, in order, with the positions they happened at.
#include <gtest/gtest.h>

#include <vector>

#include "engine/World.h"
#include "engine/platform/WindowPointer.h"

using namespace engine;

namespace {

// Feeds a pointer source a batch of down, move and up events, then steps a world frame by frame
// and compares what its pointer reports with a table. Each case builds its own world and source,
// so no button state carries over. The events go in before the first step, which forces the source
// to spread them over later frames.
struct Frame {
    bool pressed, released, held;
    Vector2 position;
};

TEST(WindowPointerTest, ButtonChangesWithinOneFrameArriveOneFrameEach) {
    const Vector2 a{10, 20}, b{30, 40}, c{50, 60};
    struct Event {
        char kind;  // d(own), m(ove), u(p)
        Vector2 position;
    };
    struct Case {
        const char* what;
        std::vector<Event> events;  // all gathered before the first frame
        std::vector<Frame> frames;
    } cases[] = {
        {"a quick tap: press, then its release a frame later",
         {{'d', a}, {'u', a}},
         {{true, false, true, a}, {false, true, false, a}, {false, false, false, a}}},
        {"motion between goes with the press, the release keeps its own point",
         {{'m', c}, {'d', a}, {'m', b}, {'u', c}},
         {{true, false, true, b}, {false, true, false, c}}},
        {"a double tap: four changes over four frames",
         {{'d', a}, {'u', a}, {'d', b}, {'u', b}},
         {{true, false, true, a}, {false, true, false, a}, {true, false, true, b}, {false, true, false, b}}},
        {"a press alone is not held back",
         {{'d', a}, {'m', b}},
         {{true, false, true, b}, {false, false, true, b}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        World world;
        WindowPointer source;
        world.SetPointerSource(&source);
        // No step happens in this loop, so the source has to keep the order itself: with m c, d a,
        // m b, u c, the first frame shows the press at b and the second the release at c.
        for (const Event& e : c.events) {
            if (e.kind == 'd') source.Down(e.position);
            if (e.kind == 'm') source.Move(e.position);
            if (e.kind == 'u') source.Up(e.position);
        }
        for (size_t f = 0; f < c.frames.size(); ++f) {
            SCOPED_TRACE("frame " + std::to_string(f));
            world.Step(1.0f / 60);
            const PointerInput& p = world.pointer();
            EXPECT_EQ(p.Pressed(), c.frames[f].pressed);
            EXPECT_EQ(p.Released(), c.frames[f].released);
            EXPECT_EQ(p.Held(), c.frames[f].held);
            EXPECT_EQ(p.Position(), c.frames[f].position);
        }
        // The listed frames must use up the whole batch; a leftover change would show here.
        EXPECT_FALSE(source.Pending());
        // The source is declared after the world and so destroyed before it; detaching leaves the
        // world no pointer to a dead object.
        world.SetPointerSource(nullptr);
    }
}

}  // namespace
