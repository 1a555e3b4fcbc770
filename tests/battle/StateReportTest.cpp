#include "BattleFixture.h"

#include "app/StateReport.h"
#include "game/battle/Sword.h"
#include "support/Json.h"

namespace battle_test {
namespace {

// Only the living are listed, in list order; health is written as a whole number when it is
// one; the position is the fighter's in the world.
TEST_F(BattleTest, TheStateReportListsTheLivingFightersOfEachSide) {
    auto& p = Player({0, 0, 0});
    engine::SceneObject& island = world.CreateObject("Island");
    island.transform().SetPosition({1, 0, 10});
    auto& e = Enemy({0, 0, 1});
    e.transform().SetParent(&island.transform(), false);
    e.transform().SetLocalPosition({0.5f, 0.25f, -2});
    auto& dead = Enemy({0, 0, 2});
    e.settings()->type = game::UnitType::enemy;
    p.SetWeapon(&MakeWeapon<game::Sword>(Weapon(WeaponType::sword, 20)));
    e.TakeDamage(12.5f);
    dead.TakeDamage(500);
    const auto expected = testing_support::ParseOrderedJson(R"({
        "players": [{"kind": "viking", "state": "idle", "health": 100, "weapon": "sword", "position": [0, 0, 0]}],
        "enemies": [{"kind": "enemy", "state": "idle", "health": 87.5, "weapon": "melee", "position": [1.5, 0.25, 8]}]})");
    EXPECT_EQ(testing_support::ParseOrderedJson(app::BattleSummary(*deps)), expected);
}

}  // namespace
}  // namespace battle_test
