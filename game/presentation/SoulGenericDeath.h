#pragma once
// The pooled particles that rise where a fighter dies. Handed out inactive; Initialize places,
// activates and plays it, and a DisableParentOnCallback on one of its systems frees it.
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/particles/ParticleSystem.h"
#include "game/core/Pooled.h"

namespace game {

class SoulGenericDeath : public Pooled {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> particles;

    void OnInstantiated(ObjectPool&) override {}
    void OnTakeFromPool() override {}
    void BackToPool() override {}

    void Initialize(const engine::Vector3& position);

private:
    void PlayParticles();
};

}  // namespace game
