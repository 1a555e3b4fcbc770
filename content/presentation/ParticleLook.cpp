/*
 * Copies a ParticleLook row onto a particle system, either one that already exists or one newly
 * added to an object or to a fresh child.
 */
#include "content/presentation/ParticleLook.h"

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace content {

void ApplyLook(engine::ParticleSystem& ps, const ParticleLook& l) {
    ps.duration = l.duration;
    ps.loop = l.loop;
    ps.playOnAwake = l.playOnAwake;
    ps.burstCount = l.burst;
    ps.emissionRate = l.rate;
    // The one field that is not always overwritten: a system given a row with a cap of 16 and then
    // a row with 0 keeps 16.
    if (l.maxParticles > 0) ps.maxParticles = l.maxParticles;
    ps.startLifetime = l.lifetime;
    ps.startSpeed = l.speed;
    ps.startSize = l.size;
    ps.startColor = l.start;
    ps.endColor = l.end;
    ps.direction = l.direction;
    ps.spread = l.spread;
    ps.shapeRadius = l.radius;
    ps.gravityModifier = l.gravity;
}

engine::ParticleSystem& AddParticles(engine::SceneObject& at, const ParticleLook& look) {
    auto& ps = at.AddComponent<engine::ParticleSystem>();
    ApplyLook(ps, look);
    return ps;
}

engine::ParticleSystem& AddParticles(engine::SceneObject& parent, const char* name, engine::Vector3 pos,
                                     const ParticleLook& look) {
    // The child gives the system its own position; callers reach it through the returned system's
    // object().
    engine::SceneObject& o = parent.world().CreateObject(name, &parent);
    o.transform().SetLocalPosition(pos);
    return AddParticles(o, look);
}

}  // namespace content
