// Whole levels on the real level scene, through scripted pointer input: buy, merge, start,
// fight to the result, and the scene root's next-level and restart operations.
#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/Ragdoll.h"
#include "game/battle/BaseFighter.h"
#include "game/battle/BaseWeapon.h"
#include "game/board/WeaponMergeable.h"
#include "game/battle/FormationLayout.h"
#include "game/battle/LevelController.h"
#include "game/battle/PlayerFormation.h"
#include "game/core/Extentions.h"
#include "game/board/UnitMergeable.h"
#include "game/core/GameManager.h"
#include "game/battle/Bullet.h"
#include "game/core/AudioSourcePlayer.h"
#include "game/core/LevelEnergyData.h"
#include "game/presentation/SmokePoofEffect.h"
#include "game/presentation/SoulGenericDeath.h"
#include "tests/board/BoardFixture.h"

namespace board_test {
namespace {

constexpr int kSecond = 60;

class WholeLevelTest : public BoardTest {
public:
    ~WholeLevelTest() override { game::StaticSettings::state = game::GameState::merge; }

    game::GameManager& Gm() { return *deps->gm; }
    std::vector<game::UnitMergeable*> UnitPieces() {
        std::vector<game::UnitMergeable*> out;
        for (int i = 0; i < 9; ++i)
            if (auto* u = dynamic_cast<game::UnitMergeable*>(PieceIn(U, i))) out.push_back(u);
        return out;
    }
    int CellOf(game::BaseMergeable* p) {
        for (int i = 0; i < 9; ++i)
            if (PieceIn(U, i) == p) return i;
        return -1;
    }
    // Presses start and runs until the level's result, at most `seconds` of game time;
    // returns the game seconds the fight took from the press.
    float StartAndFight(int seconds) {
        Tap(ScreenOf("Level/StartButton"));
        int frames = 0;
        while (!Gm().GameEnded() && frames < seconds * kSecond) {
            Step();
            ++frames;
        }
        return float(frames) / kSecond;
    }
    std::vector<game::FieldSaveData> SortedRows() {
        auto rows = Save().fieldData;
        std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
            return std::tie(a.type, a.cell) < std::tie(b.type, b.cell);
        });
        return rows;
    }
};

// Three pieces bought at the portal and one merge win the first level in well under half a
// minute; the next level starts with the win energy added and the board as it stood at start.
TEST_F(WholeLevelTest, ALevelIsBoughtMergedFoughtAndWonThenTheNextLevelStarts) {
    Boot(SaveText(100, 0, {}));
    // Buy until two equal unit pieces stand on the board.
    game::UnitMergeable *a = nullptr, *b = nullptr;
    for (int buys = 0; buys < 9 && !a; ++buys) {
        Tap(ScreenOf("Level/Portal"));
        Step(kSecond);
        auto units = UnitPieces();
        for (auto* x : units)
            for (auto* y : units)
                if (x != y && !a && x->CanMerge(y)) a = x, b = y;
    }
    ASSERT_NE(a, nullptr) << "no two equal unit pieces bought";
    const int target = CellOf(b);
    Drag(ScreenOf(CellPath(U, CellOf(a))), ScreenOf(CellPath(U, target)));
    Step(10);
    auto* merged = dynamic_cast<game::UnitMergeable*>(PieceIn(U, target));
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->level(), 1);
    EXPECT_EQ(merged->fighterGroup->size(), 2u);

    const auto rowsAtStart = SortedRows();
    const int energyAtStart = Save().energy;
    const int enemies = deps->energyData->GetEnemyAmount();
    EXPECT_EQ(int(deps->enemies.size()), enemies);
    const float took = StartAndFight(60);
    ASSERT_TRUE(Gm().GameEnded());
    EXPECT_TRUE(Gm().LevelWon());
    EXPECT_LT(took, 30.0f);
    EXPECT_TRUE(deps->enemies.empty());
    EXPECT_EQ(deps->killedThisRound, enemies);
    // Kill energy is in memory only: the battle writes no save.
    EXPECT_EQ(Save().energy, energyAtStart + enemies * deps->energyData->energyPerKill);
    EXPECT_NE(testing_support::ReadFile(dir.File("settings.json")).find("\"energy\": " + std::to_string(energyAtStart)),
              std::string::npos);

    const int winEnergy = deps->energyData->GetWinEnergy();
    const int energyBefore = Save().energy;
    Gm().LoadNextLevel();
    Step(3);
    EXPECT_EQ(Save().level, 1);
    EXPECT_EQ(Save().energy, energyBefore + winEnergy);
    EXPECT_EQ(game::StaticSettings::state, game::GameState::merge);
    EXPECT_FALSE(Gm().GameEnded());
    EXPECT_EQ(SortedRows(), rowsAtStart);
    EXPECT_EQ(int(UnitPieces().size()), int(std::count_if(rowsAtStart.begin(), rowsAtStart.end(),
                                                         [](const auto& r) { return r.type == U; })));
    EXPECT_EQ(int(deps->enemies.size()), deps->energyData->GetEnemyAmount());
    EXPECT_GT(deps->energyData->GetEnemyAmount(), enemies);
}

// The level makes ahead what its battle holds at once: a soul, a sound, a tracer and a puff
// per fighter (the enemies and the board's fighters) at its first frame, topped up at the press
// for a piece placed since; the fight to the result then makes no pooled instance.
TEST_F(WholeLevelTest, TheLevelMakesItsBattlesPooledEffectsAheadAndTheFightMakesNone) {
    std::string save = SaveText(0, 0, {{1, 0, 3, 0}, {1, 1, 3, 1}});
    save.replace(save.find("\"level\": 0"), 10, "\"level\": 5");
    Boot(save);
    auto held = [&](auto* kind) {
        using T = std::remove_pointer_t<decltype(kind)>;
        int n = 0;
        for (const auto& p : deps->objectPool->Instances()) n += dynamic_cast<T*>(p.get()) != nullptr;
        return n;
    };
    auto kinds = [&] {
        return std::array<int, 4>{held((game::SoulGenericDeath*)nullptr), held((game::AudioSourcePlayer*)nullptr),
                                  held((game::Bullet*)nullptr), held((game::SmokePoofEffect*)nullptr)};
    };
    const int enemies = deps->energyData->GetEnemyAmount();
    ASSERT_EQ(enemies, 8);
    for (int n : kinds()) EXPECT_EQ(n, enemies + 8) << "two pieces of four";

    Place(U, 2, 3, 3);
    Step();
    Tap(ScreenOf("Level/StartButton"));
    const auto atStart = kinds();
    for (int n : atStart) EXPECT_EQ(n, enemies + 12);
    const size_t made = deps->objectPool->Instances().size();
    for (int frames = 0; !Gm().GameEnded() && frames < 90 * kSecond; ++frames) Step();
    ASSERT_TRUE(Gm().GameEnded());
    EXPECT_EQ(deps->objectPool->Instances().size(), made);
    EXPECT_EQ(kinds(), atStart);
}

// A lone bought unit against a late level loses; its dead fighter's ragdoll comes to rest on
// the ground, and a restart brings the same level back with the same board.
TEST_F(WholeLevelTest, ABoardTooWeakForItsLevelLosesAndTheRestartBringsTheSameLevelBack) {
    std::string save = SaveText(40, 3, {{1, 0, 0, 4}});
    save.replace(save.find("\"level\": 0"), 10, "\"level\": 9");
    Boot(save);
    auto units = UnitPieces();
    ASSERT_EQ(units.size(), 1u);
    game::BaseFighter* fighter = units[0]->fighterGroup->front().get();
    StartAndFight(90);
    ASSERT_TRUE(Gm().GameEnded());
    EXPECT_FALSE(Gm().LevelWon());
    EXPECT_TRUE(deps->players.empty());
    EXPECT_FALSE(deps->enemies.empty());

    // Limp and fallen: every limb low over the ground and still.
    Step(3 * kSecond);
    ASSERT_EQ(fighter->state(), game::FighterState::dead);
    for (const auto& limb : fighter->puppet->limbs) {
        EXPECT_LT(limb.body->transform().Position().y, 0.25f) << limb.body->object().Name();
        EXPECT_GT(limb.body->transform().Position().y, -0.3f) << limb.body->object().Name();
        EXPECT_LT(glm::length(limb.body->Velocity()), 0.3f);
    }

    const int energy = Save().energy;
    Gm().RestartLevel();
    Step(3);
    EXPECT_EQ(Save().level, 9);
    EXPECT_EQ(Save().energy, energy);
    EXPECT_FALSE(Gm().GameEnded());
    ASSERT_EQ(UnitPieces().size(), 1u);
    EXPECT_EQ(UnitPieces()[0], PieceIn(U, 4));
    EXPECT_EQ(int(deps->enemies.size()), deps->energyData->GetEnemyAmount());
}

// Fight begin initialises exactly the fighters of the unit pieces still on the board, each
// with its own piece's list as its group; a merged-away piece's fighters stay out.
TEST_F(WholeLevelTest, FightBeginInitialisesTheFightersOfPiecesOnTheBoardWithTheirPiecesLists) {
    Boot();
    auto* gone1 = dynamic_cast<game::UnitMergeable*>(Place(U, 0, 0, 0));
    auto* gone2 = dynamic_cast<game::UnitMergeable*>(Place(U, 1, 0, 0));
    auto* samurai = dynamic_cast<game::UnitMergeable*>(Place(U, 2, 3, 1));
    Drag(ScreenOf(CellPath(U, 0)), ScreenOf(CellPath(U, 1)));
    auto* merged = dynamic_cast<game::UnitMergeable*>(PieceIn(U, 1));
    ASSERT_NE(merged, nullptr);
    ASSERT_FALSE(gone1->object().ActiveSelf());
    ASSERT_FALSE(gone2->object().ActiveSelf());
    int begun = 0;
    deps->onFightBegin.Add(engine::HandlerId::Tagged(this, 1), [&] { ++begun; });
    Tap(ScreenOf("Level/StartButton"));
    while (!begun) Step();

    std::vector<game::BaseFighter*> expected;
    for (auto* piece : {samurai, merged})
        for (auto& f : *piece->fighterGroup) {
            expected.push_back(f.get());
            EXPECT_EQ(f->group(), piece->fighterGroup);
            EXPECT_EQ(f->settings(), piece->fighterSettings);
        }
    std::vector<game::BaseFighter*> players;
    for (auto& p : deps->players) players.push_back(p.get());
    std::sort(expected.begin(), expected.end());
    std::sort(players.begin(), players.end());
    EXPECT_EQ(players, expected);
    EXPECT_EQ(players.size(), 4u);  // two level-1 groups of two
    for (auto* piece : {gone1, gone2})
        for (auto& f : *piece->fighterGroup) EXPECT_FALSE(f->group()) << "a merged-away piece's fighter fights";
}

// A piece merged away, reused from the portal's stock and merged away again carries exactly
// one resurrection handler per fighter while on the board, and none once it has left.
TEST_F(WholeLevelTest, AReusedUnitPieceKeepsOneResurrectionHandlerPerFighter) {
    Boot();
    auto handlers = [](game::UnitMergeable* p) {
        std::vector<size_t> n;
        for (auto& f : *p->fighterGroup) n.push_back(f->puppet->onResurrect.Count());
        return n;
    };
    auto* first = dynamic_cast<game::UnitMergeable*>(Place(U, 0, 1, 0));
    Place(U, 1, 1, 0);
    EXPECT_EQ(handlers(first), std::vector<size_t>{1});
    // Merged away from cells 0 and 1 into 1, then, reused from the portal's stock, from 2 and 3 into 3.
    for (int from : {0, 2}) {
        if (from == 2) {
            EXPECT_EQ(Place(U, 2, 1, 0), first);
            Place(U, 3, 1, 0);
            EXPECT_EQ(handlers(first), std::vector<size_t>{1});
        }
        Drag(ScreenOf(CellPath(U, from)), ScreenOf(CellPath(U, from + 1)));
        ASSERT_FALSE(first->object().ActiveSelf());
        EXPECT_EQ(handlers(first), std::vector<size_t>{0});
    }
    // On the board again, the handler answers a resurrection by making that fighter's
    // ragdoll kinematic.
    ASSERT_EQ(Place(U, 5, 1, 0), first);
    engine::Ragdoll& puppet = *first->fighterGroup->front()->puppet;
    puppet.SetState(engine::RagdollState::Dead);
    puppet.SetState(engine::RagdollState::Alive);
    EXPECT_EQ(puppet.Mode(), engine::RagdollMode::Kinematic);
}

// A piece merged away while its throw is still under way never lands: no landing
// configuration is applied after it has left the board.
TEST_F(WholeLevelTest, APieceMergedAwayInFlightNeverLands) {
    Boot();
    Place(U, 0, 0, 0);
    Portal().GetNewObject(0, &Cell(U, 4), 0, true);
    auto* flying = dynamic_cast<game::UnitMergeable*>(PieceIn(U, 4));
    ASSERT_TRUE(flying && flying->IsThrowing());
    Drag(ScreenOf(CellPath(U, 0)), ScreenOf(CellPath(U, 4)));
    ASSERT_FALSE(flying->object().ActiveSelf());
    ASSERT_NE(PieceIn(U, 4), flying);
    Step(kSecond);
    EXPECT_FALSE(flying->IsThrowing());
    for (auto& f : *flying->fighterGroup) EXPECT_EQ(f->puppet->Config(), deps->throwPuppet);
    EXPECT_EQ(flying->cell(), nullptr);
}

// Four copies of one weapon piece are four independent working weapons: each with its own
// body, colliders and grip, its piece component off and its weapon on; the piece is untouched.
TEST_F(WholeLevelTest, InstantiateWeaponMakesIndependentCopies) {
    Boot();
    auto* piece = dynamic_cast<game::WeaponMergeable*>(Place(W, 0, int(game::WeaponType::hammer), 1));
    ASSERT_NE(piece, nullptr);
    auto within = [](const engine::Component* c, const engine::SceneObject& root) {
        for (const engine::SceneObject* o = c ? &c->object() : nullptr; o; o = o->Parent())
            if (o == &root) return true;
        return false;
    };
    std::vector<game::BaseWeapon*> copies;
    for (int i = 0; i < 4; ++i) copies.push_back(piece->InstantiateWeapon(deps));
    Step();
    for (size_t i = 0; i < copies.size(); ++i) {
        game::BaseWeapon* w = copies[i];
        ASSERT_NE(w, nullptr);
        const engine::SceneObject& root = w->object();
        EXPECT_NE(&root, &piece->object());
        for (size_t j = 0; j < i; ++j) EXPECT_NE(&root, &copies[j]->object());
        EXPECT_TRUE(w->Enabled());
        EXPECT_TRUE(root.ActiveInHierarchy());
        EXPECT_FALSE(root.GetComponent<game::WeaponMergeable>()->Enabled());
        EXPECT_EQ(w->settings(), piece->settings());
        EXPECT_TRUE(within(w->rb(), root));
        EXPECT_TRUE(within(w->joint(), root));
        ASSERT_FALSE(w->cols().empty());
        for (auto& c : w->cols()) EXPECT_TRUE(within(c.get(), root));
        EXPECT_FALSE(root.Find("Plinth")->ActiveSelf()) << "a held copy shows its stand";
    }
    EXPECT_FALSE(piece->weapon->Enabled());
    EXPECT_EQ(piece->cell(), &Cell(W, 0));
    EXPECT_TRUE(piece->object().Find("Plinth")->ActiveSelf());
}

// The shipped balance: three bought level-0 units win the first level (and the second), the
// third needs a merge; every win of these comes in under half a minute of fighting.
TEST_F(WholeLevelTest, TheShippedBalanceAsksForMergesFromTheThirdLevelOn) {
    struct Case {
        int level;
        std::initializer_list<std::array<int, 4>> board;  // {type, subType, level, cell}
        bool won;
    };
    const Case cases[] = {
        {0, {{1, 0, 0, 0}, {1, 1, 0, 1}, {1, 3, 0, 2}}, true},
        {0, {{1, 3, 0, 0}, {1, 3, 0, 1}, {1, 3, 0, 2}}, true},
        {1, {{1, 4, 0, 0}, {1, 4, 0, 1}, {1, 3, 0, 2}}, true},
        {2, {{1, 0, 0, 0}, {1, 1, 0, 1}, {1, 3, 0, 2}}, false},
        {2, {{1, 0, 1, 0}, {1, 1, 0, 1}, {1, 3, 0, 2}}, true},
        {4, {{1, 0, 2, 0}, {1, 1, 1, 1}, {1, 3, 1, 2}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        std::string save = SaveText(0, 0, c.board);
        save.replace(save.find("\"level\": 0"), 10, "\"level\": " + std::to_string(c.level));
        Boot(save);  // a fresh run's assets and scene on the same world
        const float took = StartAndFight(60);
        ASSERT_TRUE(Gm().GameEnded());
        EXPECT_EQ(Gm().LevelWon(), c.won);
        if (c.won) {
            EXPECT_LT(took, 30.0f);
        }
        game::StaticSettings::state = game::GameState::merge;
    }
}

// The largest army the board makes, a full unit field of top-level pieces (36 fighters),
// stands on the island's ground where the formation stops: every slot of its layout there,
// and every fighter once it has walked to its slot.
TEST_F(WholeLevelTest, TheLargestArmyStandsOnTheIslandsGroundWhereTheFormationStops) {
    Boot(SaveText(0, 0, {{1, 0, 3, 0}, {1, 1, 3, 1}, {1, 3, 3, 2}, {1, 4, 3, 3}, {1, 0, 3, 4}, {1, 1, 3, 5},
                         {1, 3, 3, 6}, {1, 4, 3, 7}, {1, 0, 3, 8}}));
    ASSERT_EQ(UnitPieces().size(), 9u);
    Tap(ScreenOf("Level/StartButton"));
    const engine::Transform& root = deps->playerFormation->transform();
    const engine::Transform& portal = *deps->level->enemyPortal;
    for (int frames = 0; frames < 60 * kSecond; ++frames) {
        if (game::Extentions::PlanarDistance(root.Position(), portal.Position()) < deps->settings->enemyPortalEndDist)
            break;
        Step();
    }
    ASSERT_LT(game::Extentions::PlanarDistance(root.Position(), portal.Position()), deps->settings->enemyPortalEndDist)
        << "the formation never stopped";
    Step(8 * kSecond);

    // The ground's top, less a fighter's footprint at each side.
    engine::SceneObject& island = *world.Find("Level/EnemyIsland");
    const auto& ground = *island.GetComponent<engine::BoxCollider>();
    const Vector3 centre = island.transform().Position() + ground.center;
    const Vector3 half = ground.size / 2.0f - Vector3(0.3f, 0, 0.3f);
    auto onGround = [&](const Vector3& p) {
        return std::fabs(p.x - centre.x) <= half.x && std::fabs(p.z - centre.z) <= half.z;
    };
    std::vector<Vector3> slots;
    game::FormationLayout::AppendTriangle(36, slots);
    ASSERT_EQ(slots.size(), 36u);
    for (const Vector3& slot : slots) {
        const Vector3 at = root.Position() + slot;
        EXPECT_TRUE(onGround(at)) << "slot (" << at.x << ", " << at.z << ")";
    }
    ASSERT_GT(deps->players.size(), 30u);
    for (const auto& f : deps->players) {
        const Vector3 at = f->transform().Position();
        EXPECT_TRUE(onGround(at)) << "fighter at (" << at.x << ", " << at.z << ")";
    }
}

}  // namespace
}  // namespace board_test
