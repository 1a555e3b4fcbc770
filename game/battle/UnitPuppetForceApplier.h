#pragma once
// Pushes the rigid bodies of a fighter's ragdoll: a random wobble of the limbs when its unit
// piece is thrown, and a push up and backwards five frames after a death.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class Rigidbody;
}

namespace game {

class UnitPuppetForceApplier : public engine::Component {
public:
    std::vector<engine::Ref<engine::Rigidbody>> limbs;   // authored: the throw wobble
    std::vector<engine::Ref<engine::Rigidbody>> bodies;  // authored: the death push
    float impulseForce = 50;

    void ApplyRandomImpulseOnLimbs();
    // Returns at once; the push lands five frames later and nobody waits for it.
    void ApplyForceOnDeath();
    engine::Vector3 GenerateRandomDirectionOnDeath() const;
    // Authoring aid: every rigid body on this object and its active children, into both lists.
    void GetRBs();

private:
    engine::Routine _ApplyForceOnDeath();
};

}  // namespace game
