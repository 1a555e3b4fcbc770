/*
 * Starts the particle system on request and does nothing when none is set.
 */
#include "game/presentation/PlayerPortalParticlesSpawner.h"

#include "engine/particles/ParticleSystem.h"

namespace game {

void PlayerPortalParticlesSpawner::Spawn() {
    if (engine::ParticleSystem* ps = spawnParticles.get()) ps->Play();
}

}  // namespace game
