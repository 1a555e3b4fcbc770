/*
 * Gives the bare hands shared ownership of their settings and context; hits are timed separately,
 * by damageTimer in UpdateOnFight.
 */
#include "game/battle/Melee.h"

namespace game {

void Melee::Init(engine::Ref<engine::Transform> /*joint*/, std::shared_ptr<WeaponSettings> settings,
                 std::shared_ptr<Deps> deps, engine::Ref<engine::Rigidbody> /*rb*/,
                 std::vector<engine::Ref<engine::Collider>> /*cols*/) {
    settings_ = std::move(settings);
    deps_ = std::move(deps);
}

}  // namespace game
