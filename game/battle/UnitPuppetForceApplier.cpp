#include "game/battle/UnitPuppetForceApplier.h"

#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace game {

using engine::Vector3;

void UnitPuppetForceApplier::ApplyRandomImpulseOnLimbs() {
    for (auto& ref : limbs) {
        // Both draws happen for every listed limb, so a missing body does not shift the others'.
        Vector3 d = engine::Random::InsideUnitSphere();
        float s = engine::Random::Range(-impulseForce, impulseForce);
        if (engine::Rigidbody* b = ref.get()) b->AddForce(d * s, engine::ForceMode::Impulse);
    }
}

void UnitPuppetForceApplier::ApplyForceOnDeath() { StartRoutine(_ApplyForceOnDeath()); }

engine::Routine UnitPuppetForceApplier::_ApplyForceOnDeath() {
    co_await engine::WaitFrames{5};
    for (auto& ref : bodies)
        if (engine::Rigidbody* b = ref.get())
            b->AddForce(GenerateRandomDirectionOnDeath() * impulseForce, engine::ForceMode::Impulse);
}

// Despite the name there is no randomness: up and backwards from the way the body faces.
Vector3 UnitPuppetForceApplier::GenerateRandomDirectionOnDeath() const {
    return glm::normalize(2.0f * engine::math::Up - transform().Forward());
}

void UnitPuppetForceApplier::GetRBs() {
    std::vector<engine::Rigidbody*> found;
    object().GetComponentsInChildren(found);
    limbs.assign(found.begin(), found.end());
    bodies = limbs;
}

}  // namespace game
