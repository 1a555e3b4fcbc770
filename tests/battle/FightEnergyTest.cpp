// Fight energy: the start amount, the clamp of every change, and the one restore timer.
#include <gtest/gtest.h>

#include "engine/World.h"
#include "game/battle/FightEnergyManager.h"
#include "game/core/Deps.h"
#include "game/core/GameSettings.h"
#include "game/core/LevelEnergyData.h"
#include "game/core/StaticSettings.h"
#include "support/TestSupport.h"

namespace {

constexpr float kStep = 0.25f;

struct FightEnergyTest : ::testing::Test {
    engine::World world;
    std::shared_ptr<game::Deps> deps = std::make_shared<game::Deps>();
    game::FightEnergyManager* manager = nullptr;

    // A cap of 10 and a restore every second.
    void Start(int startAmount) {
        deps->settings = std::make_shared<game::GameSettings>();
        deps->settings->maxEnergy = 10;
        deps->energyData = std::make_shared<game::LevelEnergyData>();
        deps->energyData->fightEnergyRestoreTime = 1.0f;
        deps->energyData->startFightEnergy = startAmount;
        engine::SceneObject& o = world.CreateObject("FightEnergyManager");
        {
            engine::World::Batch batch(world);
            manager = &o.AddComponent<game::FightEnergyManager>();
            manager->deps = deps;
        }
        Step();
    }
    void Step(int n = 1) { testing_support::StepFrames(world, n, kStep); }
    int Amount() const { return deps->fightEnergyAmount; }
    ~FightEnergyTest() override { game::StaticSettings::state = game::GameState::merge; }
};

TEST_F(FightEnergyTest, EveryChangeIsClampedButTheStartAmountIsKeptUntilTheFirst) {
    Start(15);
    EXPECT_EQ(deps->fightEnergy.get(), manager);
    EXPECT_EQ(Amount(), 15);  // above the cap, shown as authored
    manager->AddFightEnergy(-2);
    EXPECT_EQ(Amount(), 10);  // 13 clamped to the cap
    manager->AddFightEnergy(-4);
    manager->AddFightEnergy(7);  // a refund beyond the cap is lost
    EXPECT_EQ(Amount(), 10);
    manager->AddFightEnergy(-25);
    EXPECT_EQ(Amount(), 0);
}

TEST_F(FightEnergyTest, TheRestoreRunsOnlyInTheFightAndEveryChangeRestartsItsInterval) {
    Start(4);
    Step(12);  // three seconds of merge phase: nothing
    EXPECT_EQ(Amount(), 4);
    EXPECT_FLOAT_EQ(manager->timer, 0);

    game::StaticSettings::state = game::GameState::fight;
    Step(4);
    EXPECT_EQ(Amount(), 5);  // one unit per second
    Step(3);
    manager->AddFightEnergy(-2);  // a payment three quarters into the interval
    Step(3);
    EXPECT_EQ(Amount(), 3);  // postponed by a whole interval from the payment
    Step(1);
    EXPECT_EQ(Amount(), 4);

    // At the cap the restore still fires on time, changes nothing and restarts the timer.
    manager->AddFightEnergy(20);
    Step(3);
    EXPECT_FLOAT_EQ(manager->timer, 0.75f);
    Step(1);
    EXPECT_EQ(Amount(), 10);
    EXPECT_FLOAT_EQ(manager->timer, 0);
}

}  // namespace
