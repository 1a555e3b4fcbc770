/*
 * Runs each forbidden engine call in a death test and matches what the dying process prints
 * against the text of its case. The table pairs that text with a closure that builds its own
 * World, so cases share no objects and the fatal call runs only in the child process. With NDEBUG
 * defined, the helpers and the table are compiled out and the test reports itself as skipped.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/Transform.h"
#include "engine/World.h"

using namespace engine;

#ifndef NDEBUG
namespace {

struct Held : Component {};

// A component kept by raw pointer past its object's destruction, then used in that frame.
std::function<void()> UsedAfterDestroy(std::function<void(Held&)> use) {
    return [use] {
        World w;
        SceneObject& o = w.CreateObject("o");
        Held& held = o.AddComponent<Held>();
        w.Destroy(&o);
        use(held);
    };
}

}  // namespace
#endif

// Misuse stops a debug build at once with one line naming the place; release builds compile
// the checks out.
TEST(MisuseDeathTest, DebugBuildsStopWithOneLineAtTheMisuse) {
#ifdef NDEBUG
    GTEST_SKIP() << "checks are compiled out of release builds";
#else
    // In this style the child starts the test binary afresh and runs up to the death statement,
    // rather than carrying on from a bare fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* what;
        std::function<void()> misuse;
    };
    const Case cases[] = {
        {"layer outside 0..31",
         [] {
             World w;
             // 32 is the first value past the upper bound.
             w.CreateObject("o").SetLayer(32);
         }},
        {"reference to a destroyed or missing object",
         [] {
             World w;
             Ref<SceneObject> r(&w.CreateObject("o"));
             w.Destroy(r.get());
             (void)r->Name();
         }},
        {"instantiating a null template",
         [] {
             World w;
             w.Instantiate(TemplateRef{});
         }},
        {"World::Step called from inside a frame of the same world",
         [] {
             struct Stepper : Component {
                 void OnFrame() override { world().Step(0.02f); }
             };
             World w;
             w.CreateObject("o").AddComponent<Stepper>();
             w.Step(0.02f);
         }},
        {"re-parenting an object under itself or its own descendant",
         [] {
             World w;
             SceneObject& parent = w.CreateObject("parent");
             SceneObject& child = w.CreateObject("child", &parent);
             // The child already hangs under parent, so this would close a cycle.
             parent.transform().SetParent(&child.transform());
         }},
        {"a destroyed component used", UsedAfterDestroy([](Held& h) { (void)h.transform(); })},
        {"a destroyed component used", UsedAfterDestroy([](Held& h) { h.StartRoutine(Routine{}); })},
        {"a destroyed component used", UsedAfterDestroy([](Held& h) { h.CallLater("later", 1.0f); })},
        {"a destroyed component used", UsedAfterDestroy([](Held& h) { h.SetEnabled(false); })},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The case text becomes part of a regular expression, so a new one must mind special
        // characters: the dots in "0..31" match any character. The pattern is searched for within
        // the output, so a folder before the file name does no harm.
        EXPECT_DEATH(c.misuse(), std::string("[A-Za-z]+\\.(h|cpp):[0-9]+: assertion failed: ") + c.what);
    }
#endif
}
