#include "BattleFixture.h"

#include <nlohmann/json.hpp>

#include "app/StateReport.h"
#include "game/battle/Sword.h"

namespace battle_test {
namespace {

// Only the living are listed, in list order; health is written as a whole number when it is one.
TEST_F(BattleTest, TheStateReportListsTheLivingFightersOfEachSide) {
    auto& p = Player({0, 0, 0});
    auto& e = Enemy({0, 0, 1});
    auto& dead = Enemy({0, 0, 2});
    e.settings()->type = game::UnitType::enemy;
    p.SetWeapon(&MakeWeapon<game::Sword>(Weapon(WeaponType::sword, 20)));
    e.TakeDamage(12.5f);
    dead.TakeDamage(500);
    const auto expected = nlohmann::ordered_json::parse(R"({
        "players": [{"kind": "viking", "state": "idle", "health": 100, "weapon": "sword"}],
        "enemies": [{"kind": "enemy", "state": "idle", "health": 87.5, "weapon": "melee"}]})");
    EXPECT_EQ(app::BattleSummary(*deps), expected);
}

}  // namespace
}  // namespace battle_test
