#include "BattleFixture.h"

#include <vector>

#include "engine/Log.h"
#include "engine/Random.h"
#include "game/battle/EnemySpawner.h"
#include "game/battle/LevelController.h"
#include "game/battle/Melee.h"
#include "game/battle/Sword.h"
#include "game/board/WeaponMergeable.h"
#include "game/core/DebugSettings.h"

namespace battle_test {
namespace {

class LevelTest : public BattleTest {
public:
    game::LevelController* level = nullptr;
    engine::Transform* island = nullptr;
    int fightBegins = 0;

    LevelTest() {
        engine::SceneObject& io = world.CreateObject("EnemyIsland");
        io.transform().SetPosition({3, 2, 10});
        island = &io.transform();
        engine::SceneObject& lo = world.CreateObject("Level");
        level = &lo.AddComponent<game::LevelController>();
        level->islandSettings = {0, island};
        level->Init(deps);
        deps->onFightBegin.Add(engine::HandlerId::Tagged(this, 1), [this] { ++fightBegins; });
        Step();  // a frame of 0.25 s before the press
    }
};

// The slide's first step runs inside the press; the island is at its end in the step in which
// the timer first reaches 1 and fight begin follows one frame later. Only z changes. A frame
// time of 0 holds the island where it is.
TEST_F(LevelTest, TheIslandSlidesOverTheBlendTimeAndTheFightBeginsAFrameAfterArrival) {
    struct Case {
        float duration, timeScale;
        std::vector<float> z;  // after the press, then after each frame
        int fightBeginFrame;   // frames after the press
    };
    const Case cases[] = {
        {1.0f, 1, {7.5f, 5, 2.5f, 0, 0}, 4},
        {0.0f, 1, {0, 0}, 1},
        {1.0f, 0, {10, 10, 10}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.duration);
        SCOPED_TRACE(c.timeScale);
        island->SetPosition({3, 2, 10});
        fightBegins = 0;
        deps->settings->mergeToBattleCameraTransitionDuration = c.duration;
        world.time().timeScale = c.timeScale;
        if (c.timeScale == 0) Step();  // the press comes in a frame of no time
        deps->onStartPressed.Raise();
        for (size_t i = 0; i < c.z.size(); ++i) {
            if (i > 0) Step();
            SCOPED_TRACE(i);
            EXPECT_TRUE(engine::math::ApproxEqual(island->Position(), {3, 2, c.z[i]}));
            EXPECT_EQ(fightBegins, c.fightBeginFrame >= 0 && static_cast<int>(i) >= c.fightBeginFrame ? 1 : 0);
        }
        level->StopAllRoutines();
        world.time().timeScale = 1;
        Step();
    }
}

TEST_F(LevelTest, ALevelDestroyedDuringTheSlideRaisesNoFightBegin) {
    deps->onStartPressed.Raise();
    Step();
    world.Destroy(&level->object());
    Step(8);
    EXPECT_EQ(fightBegins, 0);
    EXPECT_NE(island->Position().z, 0);
}

class SpawnTest : public LevelTest {
public:
    game::EnemySpawner* spawner = nullptr;
    engine::SceneObject* parent = nullptr;
    std::shared_ptr<game::BattleUnitSettings> kinds[2] = {Unit(50), Unit(70)};
    engine::TemplateRef enemy = engine::MakeTemplate("Enemy", [this](engine::SceneObject& root) {
        Equip<game::EnemyFighter>(root);
    });

    SpawnTest() {
        parent = &world.CreateObject("EnemyParent", &island->object());
        engine::SceneObject& so = world.CreateObject("Spawner");
        spawner = &so.AddComponent<game::EnemySpawner>();
        spawner->spawnZoneCenter = {1, 0.5f, 20};
        spawner->spawnZoneBounds = {0, 99, 4};
        spawner->enemyParent = &parent->transform();
        level->spawner = spawner;
        deps->debugSettings = std::make_shared<game::DebugSettings>();
        deps->debugSettings->SetDeps(deps.get());
        deps->energyData->SetDeps(deps.get());
        deps->energyData->SetCustomLevels({{5, 100}});
    }
};

// Each enemy draws its kind, then dx, then dz from the shared generator; a zone width of 0
// puts every one at the centre's x, and the zone's height never matters.
TEST_F(SpawnTest, EnemiesTakeTheirDrawsInOrderInsideTheZone) {
    spawner->enemies = {{enemy, nullptr, kinds[0]}, {enemy, nullptr, kinds[1]}};
    engine::Random::Seed(11);
    spawner->SpawnEnemies(deps);
    ASSERT_EQ(deps->enemies.size(), 5u);
    engine::Random::Seed(11);
    for (auto& ref : deps->enemies) {
        const int k = engine::Random::Range(0, 2);
        const float dx = engine::Random::Range(0.0f, 0.0f);
        const float dz = engine::Random::Range(-2.0f, 2.0f);
        game::BaseFighter* f = ref.get();
        EXPECT_EQ(f->settings(), kinds[k]);
        EXPECT_TRUE(engine::math::ApproxEqual(f->transform().Position(), {1 + dx, 0.5f, 20 + dz}));
        EXPECT_EQ(f->transform().Parent(), &parent->transform());
        EXPECT_TRUE(f->isInit());
        EXPECT_EQ(f->group()->size(), 1u);
        EXPECT_EQ(f->currentWeapon().get(), static_cast<game::BaseWeapon*>(f->melee()));
        EXPECT_EQ(f->puppet->Mode(), engine::RagdollMode::Kinematic);
    }
}

// The level spawns at its first frame; a kind with a start weapon holds its own copy.
TEST_F(SpawnTest, TheFirstFrameSpawnsAndArmsKindsWithAStartWeapon) {
    auto settings = Weapon(WeaponType::sword, 20);
    auto piece = engine::MakeTemplate("Piece sword 0", [settings](engine::SceneObject& root) {
        auto& sword = root.AddComponent<game::Sword>();
        sword.SetEnabled(false);
        auto& m = root.AddComponent<game::WeaponMergeable>();
        m.SetSettings(settings);
        m.weapon = &sword;
    });
    spawner->enemies = {{enemy, piece, kinds[0]}};
    deps->energyData->SetCustomLevels({{2, 100}});
    engine::SceneObject& lo = world.CreateObject("Level 2");
    auto& fresh = lo.AddComponent<game::LevelController>();
    fresh.spawner = spawner;
    fresh.Init(deps);
    Step();
    ASSERT_EQ(deps->enemies.size(), 2u);
    EXPECT_NE(deps->enemies[0]->currentWeapon(), deps->enemies[1]->currentWeapon());
    for (auto& e : deps->enemies) {
        EXPECT_EQ(e->currentWeapon()->settings(), settings);
        EXPECT_EQ(e->propRoot->CurrentProp(), e->currentWeapon().get());
    }
}

TEST_F(SpawnTest, AnEmptyTableLogsOneErrorAndSpawnsNone) {
    engine::Log::Capture log;
    spawner->SpawnEnemies(deps);
    EXPECT_TRUE(deps->enemies.empty());
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "EnemySpawner has no enemy kinds to spawn"), 1);

    deps->energyData->SetCustomLevels({{0, 100}});
    spawner->enemies = {{enemy, nullptr, kinds[0]}};
    spawner->SpawnEnemies(deps);
    EXPECT_TRUE(deps->enemies.empty());
    EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
}  // namespace battle_test
