#pragma once
// Plays the portal's purchase particles.
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class PlayerPortalParticlesSpawner : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> spawnParticles;  // authored

    void Spawn();
};

}  // namespace game
