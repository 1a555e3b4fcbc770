/*
 * Checks the weapon and unit balance figures through their two lookups, weapons by type and level,
 * units by type. One test is about identity: the right row comes back, and asking again gives the
 * same object. The other compares level 0 with level 3 to pin down which figures a merge may
 * change.
 */
#include <gtest/gtest.h>

#include "content/battle/Balance.h"
#include "game/core/BattleUnitSettings.h"
#include "game/core/WeaponSettings.h"

namespace {

using game::WeaponType;

TEST(BalanceTest, EveryKindHasItsOwnRowAndOneSharedObjectPerLevel) {
    for (WeaponType w : {WeaponType::sword, WeaponType::rifle, WeaponType::hammer, WeaponType::melee}) {
        SCOPED_TRACE(game::Name(w));
        auto s = content::WeaponSettingsFor(w, 2);
        EXPECT_EQ(s->type, w);
        // Compares pointers, not contents, so an equal copy made on each call would fail here.
        EXPECT_EQ(s, content::WeaponSettingsFor(w, 2));
        EXPECT_NE(s, content::WeaponSettingsFor(w, 1));
    }
    EXPECT_EQ(content::WeaponSettingsFor(WeaponType::rifle, 3)->name, "Rifle 3");
    for (auto u : {game::UnitType::viking, game::UnitType::centurion, game::UnitType::enemy, game::UnitType::samurai,
                   game::UnitType::army}) {
        SCOPED_TRACE(game::Name(u));
        auto s = content::UnitSettingsFor(u);
        EXPECT_EQ(s->type, u);
        EXPECT_GT(s->health, 0);
        EXPECT_EQ(s, content::UnitSettingsFor(u));
    }
}

// A merge level raises the weapon's own damage figure by half its base and the card price by
// one; figures of the other attack kinds stay as they are (a sword's melee multiplier is not
// a hammer's).
TEST(BalanceTest, MergeLevelsGrowOnlyTheWeaponsOwnDamage) {
    struct Case {
        WeaponType type;
        // A pointer to member lets one loop body read a different damage field for each weapon
        // type.
        float game::WeaponSettings::*damage;
    };
    const Case cases[] = {{WeaponType::sword, &game::WeaponSettings::damagePerSecond},
                          {WeaponType::rifle, &game::WeaponSettings::damagePerShot},
                          {WeaponType::hammer, &game::WeaponSettings::meleeMult}};
    for (const auto& c : cases) {
        SCOPED_TRACE(game::Name(c.type));
        auto base = content::WeaponSettingsFor(c.type, 0);
        auto top = content::WeaponSettingsFor(c.type, 3);
        // With a base of 0 the ratio check below would pass whatever the growth.
        EXPECT_GT((*base).*c.damage, 0);
        // Three levels at half the base each make 1 + 3 * 0.5 = 2.5, so a base of 10 would have to
        // give 25.
        EXPECT_FLOAT_EQ((*top).*c.damage, (*base).*c.damage * 2.5f);
        EXPECT_EQ(top->price, base->price + 3);
        EXPECT_EQ(top->damageDistance, base->damageDistance);
        // The hammer is left out here because meleeMult is the very figure that grows for it.
        if (!base->isMeleeMult) {
            EXPECT_EQ(top->meleeMult, base->meleeMult);
        }
    }
}

}  // namespace
