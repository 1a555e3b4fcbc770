#include "game/battle/Hammer.h"

#include "engine/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "game/battle/BaseFighter.h"
#include "game/core/WeaponSettings.h"

namespace game {

void Hammer::OnInit() { transform().SetLocalScale(engine::Vector3(1)); }

void Hammer::OnHammerDown() {
    // A dead holder's attack clip may still reach the event: no blow, and no effect either.
    BaseFighter* holder = LiveUser();
    if (!holder) return;
    if (engine::ParticleSystem* ps = hitEffect.get()) ps->Play(true);
    enemies.clear();
    if (const FighterList* live = holder->enemies()) enemies.insert(enemies.end(), live->begin(), live->end());
    const engine::Vector3 tip = hammerTip ? hammerTip->Position() : transform().Position();
    for (auto& ref : enemies) {
        BaseFighter* e = ref.get();
        if (!e) continue;
        if (e == holder->target()) {
            holder->ApplyDamage(GetDamage());
        } else if (glm::distance(tip, e->transform().Position()) <= settings_->damageRadius) {
            // An opponent other than the target killed here pays its killer no rewards: only a
            // hit on the target runs the holder's Kill.
            e->TakeDamage(GetDamage());
        }
    }
}

}  // namespace game
