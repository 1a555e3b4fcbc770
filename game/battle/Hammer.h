#pragma once
// A held hammer: strikes on the hammer-down event of the attack animation, hitting the
// holder's target wherever it stands and every other opponent near the hammer's head.
#include "engine/Object.h"
#include "game/battle/BaseWeapon.h"
#include "game/battle/FighterList.h"
#include "game/battle/IHammerDownEvent.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class Hammer : public BaseWeapon, public IHammerDownEvent {
public:
    engine::Ref<engine::Transform> hammerTip;       // authored: the hammer's head
    engine::Ref<engine::ParticleSystem> hitEffect;  // authored

    void OnInit() override;
    // It strikes only on the animation event, at the rate of its attack animation.
    void UpdateOnFight(BaseFighter* /*target*/) override {}
    void FightStateDisabled() override {}
    void OnHammerDown() override;
};

}  // namespace game
