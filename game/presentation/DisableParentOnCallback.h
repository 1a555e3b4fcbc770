#pragma once
// Sits on a particle system that is a child of a pooled effect's root: when the system's play
// ends, the root is deactivated, which frees the effect for the pool.
#include "engine/Component.h"

namespace game {

class DisableParentOnCallback : public engine::Component {
public:
    void OnParticlesStopped() override;
};

}  // namespace game
