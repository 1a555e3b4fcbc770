#include <cassert>
#include <map>
#include <string>
#include <vector>

#include "content/battle/Balance.h"
#include "game/core/BattleUnitSettings.h"

namespace content {

namespace {

struct UnitRow {
    game::UnitType type;
    float speed, rotateLerpSpeed, health;
};

// clang-format off
constexpr UnitRow kUnits[] = {
//   type                          speed rotate health
    {game::UnitType::viking,    2.0f, 10,    110},
    {game::UnitType::centurion, 1.8f, 10,    130},
    {game::UnitType::enemy,     1.9f, 10,    80},
    {game::UnitType::samurai,   2.4f, 12,    95},
    {game::UnitType::army,      2.1f, 10,    100},
};
// clang-format on

// Enemy kinds, drawn with equal odds for every enemy the level table asks for. The swordsman
// hits hard and falls fast, so three bought fighters beat any two enemies of the first level.
struct EnemyRow {
    FighterKind look;
    float health;
    game::WeaponType startWeapon;
    int weaponLevel;
};

// clang-format off
constexpr EnemyRow kEnemies[] = {
//   look                         health start weapon               level
    {FighterKind::enemyBrawler,   80,    game::WeaponType::melee,   0},
    {FighterKind::enemySwordsman, 45,    game::WeaponType::sword,   0},
};
// clang-format on

}  // namespace

std::shared_ptr<game::BattleUnitSettings> UnitSettingsFor(game::UnitType type) {
    static std::map<game::UnitType, std::shared_ptr<game::BattleUnitSettings>> cache;
    if (auto it = cache.find(type); it != cache.end()) return it->second;
    const UnitRow* row = nullptr;
    for (const auto& r : kUnits)
        if (r.type == type) row = &r;
    assert(row && "unit kind without a balance row");
    if (!row) row = &kUnits[0];
    auto u = std::make_shared<game::BattleUnitSettings>();
    u->name = std::string("Unit ") + game::Name(type);
    u->type = type;
    u->speed = row->speed;
    u->rotateLerpSpeed = row->rotateLerpSpeed;
    u->health = row->health;
    cache.emplace(type, u);
    return u;
}

std::span<const EnemyKind> EnemyKinds() {
    static const std::vector<EnemyKind> kinds = [] {
        std::vector<EnemyKind> out;
        const auto& base = *UnitSettingsFor(game::UnitType::enemy);
        for (const EnemyRow& row : kEnemies) {
            auto s = std::make_shared<game::BattleUnitSettings>();
            s->name = base.name + " " + std::to_string(out.size());
            s->type = base.type;
            s->speed = base.speed;
            s->rotateLerpSpeed = base.rotateLerpSpeed;
            s->health = row.health;
            out.push_back({row.look, s, row.startWeapon, row.weaponLevel});
        }
        return out;
    }();
    return kinds;
}

}  // namespace content
