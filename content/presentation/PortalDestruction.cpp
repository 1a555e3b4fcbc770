#include "content/presentation/Presentation.h"

#include <string>

#include "content/presentation/ParticleLook.h"
#include "engine/Material.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/presentation/PortalDestructionEffectController.h"

namespace content {

void AddPortalDestruction(engine::SceneObject& portal, const std::shared_ptr<game::Deps>& deps) {
    auto& fx = portal.AddComponent<game::PortalDestructionEffectController>();
    fx.deps = deps;

    // The intact portal is the meshes of its direct children: the vortex is its plane, the
    // lintel its body, the rest hide with it. Each mesh gets a loose twin among the broken
    // pieces, so the portal falls apart into the parts it was made of.
    engine::SceneObject& pieces = portal.world().CreateObject("Pieces", &portal);
    std::vector<engine::SceneObject*> parts;
    for (engine::SceneObject* child : portal.Children())
        if (child != &pieces && child->GetComponent<engine::MeshRenderer>()) parts.push_back(child);
    for (engine::SceneObject* part : parts) {
        auto* intact = part->GetComponent<engine::MeshRenderer>();
        if (part->Name() == "Vortex") {
            fx.portalPlaneRenderer = intact;
            continue;  // the vortex vanishes rather than breaks
        }
        if (part->Name() == "Lintel")
            fx.portalRenderer = intact;
        else
            fx.portalPartRenderers.push_back(intact);
        engine::SceneObject& piece = portal.world().CreateObject(part->Name() + " piece", &pieces);
        piece.transform().SetLocalPosition(part->transform().LocalPosition());
        piece.transform().SetLocalRotation(part->transform().LocalRotation());
        auto& r = piece.AddComponent<engine::MeshRenderer>();
        r.mesh = intact->mesh;
        r.meshOffset = intact->meshOffset;
        r.meshSize = intact->meshSize;
        r.SetSharedMaterial(intact->SharedMaterial());
        auto& col = piece.AddComponent<engine::BoxCollider>();
        col.size = intact->meshSize;
        col.center = intact->meshOffset;
        fx.pieces.push_back(&piece.AddComponent<engine::Rigidbody>());
    }
    pieces.SetActive(false);
    fx.piecesParent = &pieces;
    if (engine::SceneObject* embers = portal.Find("Embers")) fx.portalWaveParticles = embers->GetComponent<engine::ParticleSystem>();

    engine::SceneObject& blast = portal.world().CreateObject("ExplosionPoint", &portal);
    blast.transform().SetLocalPosition({0, 0.6f, 0.7f});  // behind the face: pieces fly up and towards the board
    fx.explosionPoint = &blast.transform();
    fx.explosionForce = 450;
    fx.explosionRadius = 5;
    fx.destructionParticles = &AddParticles(portal, "DestructionParticles", {0, 1.3f, -0.2f}, particle_looks::kRuinBurst);
    fx.energyParticles = &AddParticles(portal, "EnergyParticles", {0, 0.8f, 0}, particle_looks::kRuinEnergy);
}

}  // namespace content
