#include "BattleFixture.h"

#include <cmath>
#include <string>
#include <vector>

#include "game/battle/LevelController.h"
#include "game/battle/PlayerFormation.h"

namespace battle_test {
namespace {

using game::FormationType;
using game::PlayerFighter;
using game::PlayerFormation;

bool HasSlot(const PlayerFighter& f) { return std::isfinite(f.formationLocalPos.x); }

class FormationTest : public BattleTest {
public:
    game::LevelController* level = nullptr;
    engine::Transform* portal = nullptr;

    FormationTest() {
        deps->settings->formationSpeed = 4;  // 1 unit per quarter-second frame
        deps->settings->enemyPortalEndDist = 3;
        deps->settings->mergeToBattleCameraTransitionDuration = 0;
        engine::SceneObject& lo = world.CreateObject("Level");
        level = &lo.AddComponent<game::LevelController>();
        level->Init(deps);
        portal = &world.CreateObject("EnemyPortal").transform();
        level->enemyPortal = portal;
        deps->level = level;
    }

    PlayerFormation& Formation(FormationType type = FormationType::triangle, Vector3 at = {0, 0, 0}) {
        engine::SceneObject& o = world.CreateObject("PlayerFormation");
        o.transform().SetPosition(at);
        engine::World::Batch batch(world);
        auto& f = o.AddComponent<PlayerFormation>();
        f.deps = deps;
        f.type = type;
        return f;
    }
    // Just the fighter component: enough for a slot, a position and a target.
    PlayerFighter& Bare(Vector3 at) {
        engine::SceneObject& o = world.CreateObject("Player");
        o.transform().SetPosition(at);
        return o.AddComponent<PlayerFighter>();
    }
    void StepToCheckFrame() { Step(static_cast<int>(60 - world.time().frameCount % 60)); }
    Vector3 Root(const PlayerFormation& f) const { return f.transform().Position(); }
};

// Fight begin in frame F: the unit pieces' handler initialises the fighters, which join without
// slots and stand; in F + 1 the root goes onto the front fighter (of two equally near the
// portal, the earlier) and each fighter in list order takes the nearest free slot; they start
// moving at the next physics step.
TEST_F(FormationTest, SlotsComeOneFrameAfterFightBeginFromTheFrontFighter) {
    portal->SetPosition({0, 0, 20});
    auto& formation = Formation();
    EXPECT_EQ(deps->playerFormation.get(), &formation);
    auto& a = MakeFighter<PlayerFighter>("A", {-2, 0, 10});
    auto& b = MakeFighter<PlayerFighter>("B", {2, 0, 10});
    auto& c = MakeFighter<PlayerFighter>("C", {0, 0, 5});
    int64_t fightBeginFrame = -1;
    deps->onFightBegin.Add(engine::HandlerId::Tagged(this, 1), [&] {
        fightBeginFrame = world.time().frameCount;
        for (PlayerFighter* f : {&a, &b, &c}) f->Init(deps, std::make_shared<game::FighterList>(), Unit(100));
    });
    Step();
    deps->onStartPressed.Raise();  // the island slide, 0 s long: fight begin in the next frame
    Step();
    ASSERT_EQ(fightBeginFrame, world.time().frameCount);
    ASSERT_EQ(formation.players().size(), 3u);
    for (PlayerFighter* f : {&a, &b, &c}) {
        EXPECT_FALSE(f->isInit());
        EXPECT_FALSE(HasSlot(*f));
    }
    EXPECT_EQ(Root(formation), Vector3(0, 0, 0));

    Step();
    EXPECT_EQ(Root(formation), Vector3(-2, 0, 10));
    EXPECT_EQ(a.formationLocalPos, Vector3(0.5f, 0, 0));
    EXPECT_EQ(b.formationLocalPos, Vector3(1, 0, 1.5f));
    EXPECT_EQ(c.formationLocalPos, Vector3(-0.5f, 0, 1.5f));
    for (PlayerFighter* f : {&a, &b, &c}) EXPECT_TRUE(f->isInit());
    EXPECT_EQ(b.transform().Position(), Vector3(2, 0, 10)) << "still standing in F + 1";
    EXPECT_EQ(a.GetMovementData().goal, Vector3(-1.5f, 0, 10));

    Step();
    EXPECT_EQ(b.state(), FighterState::run);
    EXPECT_NE(b.transform().Position(), Vector3(2, 0, 10));
}

TEST_F(FormationTest, NoFightersAtFightBeginLeaveTheRootAndAssignNothing) {
    portal->SetPosition({0, 0, 20});
    auto& formation = Formation(FormationType::triangle, {1, 0, 1});
    deps->onFightBegin.Raise();
    Step(2);
    EXPECT_EQ(Root(formation), Vector3(1, 0, 1));
    EXPECT_TRUE(formation.foundPositions().empty());
    // Laid out for nobody, the triangle still makes its first slot, which nobody takes.
    formation.UpdateFormation();
    EXPECT_EQ(formation.foundPositions(), std::vector<Vector3>{Vector3(0.5f, 0, 0)});
}

// Greedy in list order: A stands equally near the first two slots and takes the first made,
// although B stands on it; B then takes the nearest of what is left.
TEST_F(FormationTest, EarlierFightersChooseFirstAndTiesGoToTheEarlierSlot) {
    portal->SetPosition({0, 0, 50});
    auto& formation = Formation(FormationType::square);
    auto& a = Player({1, 0, 1});
    auto& b = Player({0, 0, 1});  // nearest the portal: the root goes here
    auto& c = Player({5, 0, 1});
    deps->onFightBegin.Raise();
    Step();
    EXPECT_EQ(Root(formation), Vector3(0, 0, 1));
    EXPECT_EQ(a.formationLocalPos, Vector3(0, 0, 0));
    EXPECT_EQ(b.formationLocalPos, Vector3(2, 0, 0));
    EXPECT_EQ(c.formationLocalPos, Vector3(4, 0, 0));
    EXPECT_TRUE(formation.foundPositions().empty());
}

// The triangle ends at 55 slots: the 56th fighter takes none and is never placed.
TEST_F(FormationTest, AFighterBeyondTheTriangleTakesNoSlot) {
    auto& formation = Formation();
    std::vector<PlayerFighter*> fighters;
    for (int i = 0; i < 56; ++i) {
        fighters.push_back(&Bare({0, 0, -float(i)}));
        formation.AddToFormation(fighters.back());
    }
    formation.UpdateFormation();
    for (int i = 0; i < 55; ++i) EXPECT_TRUE(fighters[i]->isInit()) << i;
    EXPECT_FALSE(fighters[55]->isInit());
    EXPECT_FALSE(HasSlot(*fighters[55]));
    EXPECT_TRUE(formation.foundPositions().empty());
}

// The march halts once more than n / 5 fighters are engaged, judged on frames that are
// multiples of 60; one formation per case, all judged on the same frame.
TEST_F(FormationTest, MarchHaltsWhenTooManyFightersAreEngaged) {
    portal->SetPosition({0, 0, 1000});
    auto& foe = Bare({0, 0, 500});
    std::vector<PlayerFighter*> engaged, free;
    for (int i = 0; i < 12; ++i) {
        engaged.push_back(&Bare({0, 0, 0}));
        engaged.back()->SetTarget(&foe);
    }
    for (int i = 0; i < 55; ++i) free.push_back(&Bare({0, 0, 0}));
    struct Case {
        int n, halting;  // the engaged count from which the march halts
    };
    const Case cases[] = {{1, 1}, {4, 1}, {5, 2}, {9, 2}, {10, 3}, {14, 3}, {55, 12}};
    struct Judged {
        PlayerFormation* formation;
        int n, e;
        bool moves;
    };
    std::vector<Judged> judged;
    for (const Case c : cases)
        for (int e : {c.halting - 1, c.halting}) {
            auto& f = Formation();
            for (int i = 0; i < e; ++i) f.AddToFormation(engaged[i]);
            for (int i = e; i < c.n; ++i) f.AddToFormation(free[i]);
            judged.push_back({&f, c.n, e, e < c.halting});
        }
    Step();
    for (const Judged& j : judged) EXPECT_FALSE(j.formation->move()) << "not set before a check frame";
    StepToCheckFrame();
    for (const Judged& j : judged) {
        SCOPED_TRACE(testing::Message() << "n " << j.n << ", engaged " << j.e);
        EXPECT_EQ(j.formation->move(), j.moves);
        EXPECT_FLOAT_EQ(Root(*j.formation).z, j.moves ? 1.0f : 0.0f);
    }
}

// Three fighters, one engaged after a check: the root goes on advancing by speed x frame time
// towards the portal in the horizontal plane until the next multiple of 60, then halts.
TEST_F(FormationTest, AnEngagementHaltsTheMarchAtTheNextCheckFrame) {
    portal->SetPosition({0, 7, 1000});
    auto& formation = Formation();
    auto& foe = Bare({0, 0, 500});
    std::vector<PlayerFighter*> fighters{&Bare({0, 0, 0}), &Bare({1, 0, 0}), &Bare({2, 0, 0})};
    for (PlayerFighter* f : fighters) formation.AddToFormation(f);
    StepToCheckFrame();
    ASSERT_TRUE(formation.move());
    EXPECT_EQ(Root(formation), Vector3(0, 0, 1));
    fighters[1]->SetTarget(&foe);
    Step(59);
    EXPECT_TRUE(formation.move());
    EXPECT_EQ(Root(formation), Vector3(0, 0, 60));
    Step();
    EXPECT_FALSE(formation.move());
    EXPECT_EQ(Root(formation), Vector3(0, 0, 60));
}

// The stop near the portal is measured in the horizontal plane: a portal far above still
// stops the root, for good, and the engagement is judged no more.
TEST_F(FormationTest, TheRootStopsForGoodNearThePortalWhateverTheHeight) {
    portal->SetPosition({0, 100, 70});
    auto& formation = Formation();
    auto& foe = Bare({0, 0, 500});
    auto& fighter = Bare({0, 0, 0});
    formation.AddToFormation(&fighter);
    StepToCheckFrame();
    Step(70);
    // At z 67 the planar distance is exactly 3, not below it: one more unit.
    EXPECT_EQ(Root(formation), Vector3(0, 0, 68));
    fighter.SetTarget(&foe);
    StepToCheckFrame();
    EXPECT_TRUE(formation.move());
    EXPECT_EQ(Root(formation), Vector3(0, 0, 68));
}

// A player death lays the slots out anew for the survivors, who choose again in list order;
// an enemy's death, or one of a fighter outside the formation, changes nothing.
TEST_F(FormationTest, APlayerDeathLaysTheSlotsOutAnew) {
    portal->SetPosition({0, 0, 50});
    auto& formation = Formation(FormationType::square);
    auto& a = Player({0, 0, 1});
    auto& b = Player({2, 0, 0});
    auto& c = Player({4, 0, 0});
    auto& enemy = Enemy({0, 0, 40});
    enemy.settings()->type = game::UnitType::enemy;
    deps->onFightBegin.Raise();
    Step();
    ASSERT_EQ(Root(formation), Vector3(0, 0, 1));
    ASSERT_EQ(c.formationLocalPos, Vector3(4, 0, 0));
    // Where they stood when the slots were handed out.
    b.transform().SetPosition({2, 0, 0});
    c.transform().SetPosition({4, 0, 0});

    a.TakeDamage(1000);
    ASSERT_EQ(formation.players().size(), 2u);
    EXPECT_EQ(b.formationLocalPos, Vector3(2, 0, 0));
    EXPECT_EQ(c.formationLocalPos, Vector3(0, 0, 0));

    // Another layout would show any further re-layout.
    formation.type = FormationType::triangle;
    enemy.TakeDamage(1000);
    auto& outsider = MakeFighter<PlayerFighter>("Outsider", {0, 0, 0});
    deps->onFighterKilled.Raise(&outsider);
    EXPECT_EQ(formation.players().size(), 2u);
    EXPECT_EQ(b.formationLocalPos, Vector3(2, 0, 0));
    EXPECT_EQ(c.formationLocalPos, Vector3(0, 0, 0));
}

}  // namespace
}  // namespace battle_test
