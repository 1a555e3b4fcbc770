// While the social network SDK hides the game, game time stands still, and with it the fight.
#include "battle/BattleFixture.h"

#include "engine/AppVisibility.h"
#include "game/analytics/AnalyticsController.h"
#include "game/analytics/AnalyticsSettings.h"
#include "game/analytics/SocialNetworkSdk.h"

namespace battle_test {
namespace {

// The battle fixture with SDK settings in place before the controller is created. The settings
// object is a member with its own initializer, so it already exists when the constructor body
// fills it in.
class HiddenGameTest : public BattleTest {
public:
    HiddenGameTest() {
        sdk->appId = "1234";
        sdk->initFrames = 1;
        game::SocialNetworkSdk::UseSettings(sdk);
        engine::World::Batch batch(world);
        world.CreateObject("AnalyticsController").AddComponent<game::AnalyticsController>().deps = deps;
    }
    ~HiddenGameTest() override {
        // The shown state and the SDK settings are static and outlive this fixture's world, so
        // without these two calls they would carry over into the next test of the process.
        engine::AppVisibility::SetShown(true);
        game::SocialNetworkSdk::UseSettings(nullptr);
    }
    std::shared_ptr<game::SocialNetworkSettings> sdk = std::make_shared<game::SocialNetworkSettings>();
};

TEST_F(HiddenGameTest, TheFightStandsStillWhileTheGameIsHidden) {
    auto& p = Player({0, 0, 0});
    auto& e = Enemy({0, 0, 1}, 1000);
    auto& runner = Player({5, 0, 0});
    p.SetFormationPosition({0, 0, 0});
    runner.SetFormationPosition({5, 0, 20});
    Fight();
    p.OnContactBegin(*e.baseCol);
    Start();
    Step(4);
    ASSERT_TRUE(game::SocialNetworkSdk::IsInitialized());
    ASSERT_LT(e.health(), 1000);
    ASSERT_EQ(runner.state(), FighterState::run);

    engine::AppVisibility::SetShown(false);
    Step();
    EXPECT_EQ(world.time().timeScale, 0);
    // Both baselines are read after the frame that brought the scale to 0, so anything that still
    // moved in that frame does not count. The 20 steps that follow are five seconds of frame time.
    const float health = e.health();
    const Vector3 at = runner.transform().Position();
    Step(20);
    EXPECT_EQ(e.health(), health);
    EXPECT_EQ(runner.transform().Position(), at);

    engine::AppVisibility::SetShown(true);
    Step();
    EXPECT_EQ(world.time().timeScale, 1);
    Step(4);
    EXPECT_LT(e.health(), health);
    EXPECT_GT(runner.transform().Position().z, at.z);
}

}  // namespace
}  // namespace battle_test
