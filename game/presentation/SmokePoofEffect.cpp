/*
 * Plays the one particle system that matches the size, and stops all three on the way back, so the
 * size played need not be remembered.
 */
#include "game/presentation/SmokePoofEffect.h"

namespace game {

void SmokePoofEffect::BackToPool() {
    for (auto* ps : {smallParticleSystem.get(), mediumParticleSystem.get(), bigParticleSystem.get()})
        if (ps) ps->Stop();
}

void SmokePoofEffect::Initialize(Size newSize) {
    engine::ParticleSystem* ps = nullptr;
    switch (newSize) {
        case Size::Small: ps = smallParticleSystem.get(); break;
        case Size::Medium: ps = mediumParticleSystem.get(); break;
        case Size::Big: ps = bigParticleSystem.get(); break;
    }
    if (ps) ps->Play();
}

}  // namespace game
