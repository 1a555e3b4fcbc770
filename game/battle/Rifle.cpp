#include "game/battle/Rifle.h"

#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "game/battle/BaseFighter.h"
#include "game/battle/Bullet.h"
#include "game/core/Deps.h"
#include "game/core/ObjectPool.h"
#include "game/core/WeaponSettings.h"

namespace game {

void Rifle::OnInit() { transform().SetLocalScale(engine::Vector3(1.5f)); }

void Rifle::UpdateOnFight(BaseFighter* target) {
    if (!IsTaken()) return;
    // The timer keeps its value between targets; it only runs in fight steps in hand.
    timer -= engine::Time::FixedDeltaTime();
    if (timer > 0) return;
    if (reloading) {
        reloading = false;
        shootAmount = 0;
    }
    Shoot(target);
}

void Rifle::Shoot(BaseFighter* target) {
    BaseFighter* u = LiveUser();
    if (!u) return;  // a dead hand fires nothing, tracer and muzzle flash included
    ObjectPool* pool = deps_ ? deps_->objectPool.get() : nullptr;
    engine::Vector3 muzzle = shootPoint ? shootPoint->Position() : transform().Position();
    // Without a tracer the shot still deals its damage.
    if (Bullet* b = pool ? pool->GetFromPool<Bullet>(muzzle, engine::math::Identity(), nullptr) : nullptr)
        b->Init(target ? &target->transform() : nullptr);
    if (engine::ParticleSystem* ps = shootPs.get()) ps->Play(true);
    timer = settings_->fireRate;
    u->ApplyDamage(GetDamage());
    shootAmount += 1;
    if (shootAmount >= settings_->shotsAmount) {
        reloading = true;
        timer = settings_->reloadTime;
    }
}

}  // namespace game
