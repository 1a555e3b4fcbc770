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
    const FighterList* live = holder->enemies();
    if (!live) return;
    const engine::Vector3 tip = hammerTip ? hammerTip->Position() : transform().Position();
    // The live list, not a copy: an opponent killed by the blow leaves it at once (and no one
    // else does meanwhile), so the walk stays on the index that then holds the next one.
    for (size_t i = 0; i < live->size();) {
        BaseFighter* at = (*live)[i].raw();
        if (BaseFighter* e = (*live)[i].get()) {
            if (e == holder->target()) {
                holder->ApplyDamage(GetDamage());
            } else if (glm::distance(tip, e->transform().Position()) <= settings_->damageRadius) {
                // An opponent other than the target killed here pays its killer no rewards: only a
                // hit on the target runs the holder's Kill.
                e->TakeDamage(GetDamage());
            }
        }
        if (i < live->size() && (*live)[i].raw() == at) ++i;
    }
}

}  // namespace game
