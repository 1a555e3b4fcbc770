#pragma once
// A pooled smoke puff in three sizes, one particle system each on a child of the root. It goes
// back to the pool by itself: a DisableParentOnCallback on each system deactivates the root
// when that system stops, and the disable stops all three.
#include "engine/Object.h"
#include "engine/particles/ParticleSystem.h"
#include "game/core/Pooled.h"

namespace game {

class SmokePoofEffect : public Pooled {
public:
    enum class Size { Small = 0, Medium = 1, Big = 2 };

    engine::Ref<engine::ParticleSystem> smallParticleSystem;
    engine::Ref<engine::ParticleSystem> mediumParticleSystem;
    engine::Ref<engine::ParticleSystem> bigParticleSystem;

    void OnInstantiated(ObjectPool&) override {}
    void OnTakeFromPool() override {}
    // Stops the three systems (the disable step runs it).
    void BackToPool() override;
    void OnDisable() override { BackToPool(); }

    // Plays the system of that size; any other value plays nothing.
    void Initialize(Size newSize);
};

}  // namespace game
