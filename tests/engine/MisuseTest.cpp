#include <gtest/gtest.h>

#include <functional>

#include "engine/World.h"

using namespace engine;

// Misuse stops a debug build at once with one line naming the place; release builds compile
// the checks out.
TEST(MisuseDeathTest, DebugBuildsStopWithOneLineAtTheMisuse) {
#ifdef NDEBUG
    GTEST_SKIP() << "checks are compiled out of release builds";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* what;
        std::function<void()> misuse;
    };
    const Case cases[] = {
        {"layer outside 0..31",
         [] {
             World w;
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
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_DEATH(c.misuse(), std::string("[A-Za-z]+\\.(h|cpp):[0-9]+: assertion failed: ") + c.what);
    }
#endif
}
