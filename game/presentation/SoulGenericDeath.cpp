/*
 * Moves the effect before activating it and starts the particles last, so it does not appear where
 * it was last used.
 */
#include "game/presentation/SoulGenericDeath.h"

#include "engine/SceneObject.h"
#include "engine/Transform.h"

namespace game {

void SoulGenericDeath::Initialize(const engine::Vector3& position) {
    transform().SetPosition(position);
    object().SetActive(true);
    PlayParticles();
}

void SoulGenericDeath::PlayParticles() {
    for (auto& p : particles)
        if (auto* ps = p.get()) ps->Play();
}

}  // namespace game
