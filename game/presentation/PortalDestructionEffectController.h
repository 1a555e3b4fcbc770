#pragma once
// Sits on the enemy portal and blows it apart after a win: when the destruction camera has
// arrived, a burst of particles, then the intact portal hides and its broken pieces fly off
// with a camera shake, the camera moves on to the energy transfer view, the energy effect
// plays, and the win menu is shown. Every wait is in game time.
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"

namespace game {

class Deps;

class PortalDestructionEffectController : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> destructionParticles;
    engine::Ref<engine::ParticleSystem> energyParticles;
    std::shared_ptr<Deps> deps;
    engine::Ref<engine::SceneObject> piecesParent;
    std::vector<engine::Ref<engine::Rigidbody>> pieces;
    engine::Ref<engine::MeshRenderer> portalRenderer;
    engine::Ref<engine::MeshRenderer> portalPlaneRenderer;
    // The intact portal's other parts, hidden with its body (a portal of several meshes).
    std::vector<engine::Ref<engine::MeshRenderer>> portalPartRenderers;
    engine::Ref<engine::ParticleSystem> portalWaveParticles;
    engine::Ref<engine::Transform> explosionPoint;
    float explosionForce = 500;
    float explosionRadius = 6;

    void OnFirstFrame() override;
    // Starts the sequence (the destruction camera's mode event).
    void Destroy();

private:
    engine::Routine DestroyRoutine();
    void HideNormalPortal();
    void AddExplosionForceToPieces();
};

}  // namespace game
