#pragma once
// A held rifle: fires on a fire rate with a magazine and a reload, only while in hand; each
// shot's damage lands at once and a pooled tracer flies to the target for show.
#include "engine/Object.h"
#include "game/battle/BaseWeapon.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class Rifle : public BaseWeapon {
public:
    engine::Ref<engine::Transform> shootPoint;    // authored: the muzzle
    engine::Ref<engine::ParticleSystem> shootPs;  // authored: the muzzle flash

    int ShootAmount() const { return shootAmount; }
    float Timer() const { return timer; }
    bool Reloading() const { return reloading; }

    void OnInit() override;
    void UpdateOnFight(BaseFighter* target) override;
    void FightStateDisabled() override {}
    void Shoot(BaseFighter* target);

private:
    int shootAmount = 0;
    float timer = 0;
    bool reloading = false;
};

}  // namespace game
