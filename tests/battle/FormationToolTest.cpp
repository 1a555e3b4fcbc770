// The formation layout tool's sphere: 64 coloured copies on a sphere of radius 3.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include "engine/Material.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "game/battle/FormationController.h"
#include "support/Json.h"
#include "support/TestSupport.h"

namespace {

// Builds the component in a bare world, so positions, colours and child order are checked without
// the app around it.
TEST(FormationToolTest, TheSphereLayoutMakesSixtyFourCopiesInItsPaletteOnARadiusOfThree) {
    engine::World world;
    auto point = engine::MakeTemplate("Point", [](engine::SceneObject& o) {
        // White is missing from the expected palette, so a copy left unpainted would show up as an
        // extra key in the colour count.
        o.AddComponent<engine::MeshRenderer>().SetSharedMaterial(engine::MakeMaterial("Point", {1, 1, 1, 1}));
    });
    // The template is assigned only after AddComponent returns, so the copies have to be made in
    // the frame stepped next, not while the component is being added.
    world.CreateObject("FormationController").AddComponent<game::FormationController>().pointTemplate = point;
    testing_support::StepFrames(world, 1);

    engine::SceneObject* container = world.Find("SphereContainer");
    ASSERT_NE(container, nullptr);
    // 10 points on the first meridian plus 6 turned copies of 9 make 64. The assert also guards
    // the fixed indices used further down.
    ASSERT_EQ(container->Children().size(), 64u);
    std::map<std::tuple<float, float, float>, int> colours;
    for (engine::SceneObject* p : container->Children()) {
        EXPECT_NEAR(glm::length(p->transform().Position()), 3.0f, 1e-4f);
        engine::Color c = p->GetComponent<engine::MeshRenderer>()->SharedMaterial()->color();
        colours[{c.r, c.g, c.b}]++;
    }
    // The first meridian green; the six turned copies black, blue, red, yellow, black, blue.
    EXPECT_EQ(colours, (std::map<std::tuple<float, float, float>, int>{{{0, 1, 0}, 10},
                                                                        {{0, 0, 0}, 18},
                                                                        {{0, 0, 1}, 18},
                                                                        {{1, 0, 0}, 9},
                                                                        {{1, 235.0f / 255, 4.0f / 255}, 9}}));
    // The half circle runs from (3, 0, 0) over the top to (-3, 0, 0); the first turned copy
    // of its top is that point turned by a seventh of a turn about x.
    const auto& pts = container->Children();
    EXPECT_NEAR(glm::distance(pts[0]->transform().Position(), engine::Vector3(3, 0, 0)), 0, 1e-5f);
    EXPECT_NEAR(glm::distance(pts[9]->transform().Position(), engine::Vector3(-3, 0, 0)), 0, 1e-5f);
    const float t = 6.2831855f / 7;
    // A turned copy leaves out point 0, which lies on the x axis and would not move, so its entry
    // 3 comes from point 4.
    const engine::Vector3 top = pts[10 + 3]->transform().Position();  // copy of point 4
    const engine::Vector3 p4 = pts[4]->transform().Position();
    // Turning about x gives y cos t and y sin t alone because the first meridian lies in the plane
    // z = 0.
    EXPECT_NEAR(glm::distance(top, engine::Vector3(p4.x, p4.y * std::cos(t), p4.y * std::sin(t))), 0, 1e-5f);
}

}  // namespace

namespace {

TEST(FormationToolTest, TheAppOpensTheToolSceneHeadlessAndListsTheCopies) {
    testing_support::TempDir dir;
    const std::string out = dir.File("state.json");
    auto r = testing_support::RunGame(
        {"--headless", "--scene", "formation-tool", "--data-dir", dir.Path(), "--frames", "2", "--state-out", out});
    // Stops here on a failed run, showing its error output, before the state file is read.
    ASSERT_EQ(r.code, 0) << r.err;
    auto j = testing_support::ParseJson(testing_support::ReadFile(out));
    ASSERT_EQ(j["formation"].size(), 64u);
    // Compared without a tolerance, so the written numbers must be exact.
    EXPECT_EQ(j["formation"][0]["position"], nlohmann::json::array({3.0, 0.0, 0.0}));
    EXPECT_EQ(j["formation"][0]["color"], nlohmann::json::array({0.0, 1.0, 0.0, 1.0}));
    // Entries 0 to 9 are the green meridian, so 10 is the first one of the black copy.
    EXPECT_EQ(j["formation"][10]["color"], nlohmann::json::array({0.0, 0.0, 0.0, 1.0}));

    EXPECT_EQ(testing_support::RunGame({"--headless", "--scene", "menu"}).code, 2);
}

}  // namespace
