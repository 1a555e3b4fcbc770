#pragma once
// The authored look of a particle system as one table row, so effects read as data.
#include "engine/Math.h"
#include "engine/particles/ParticleSystem.h"

namespace content {

struct ParticleLook {
    float duration = 1;
    bool loop = false;
    int burst = 0;
    float rate = 0;
    engine::MinMax lifetime{1}, speed{2}, size{0.3f};
    engine::Color start{1, 1, 1, 1}, end{1, 1, 1, 0};
    engine::Vector3 direction{0, 1, 0};
    float spread = 0.5f;
    float radius = 0;
    float gravity = 0;
};

inline void ApplyLook(engine::ParticleSystem& ps, const ParticleLook& l) {
    ps.duration = l.duration;
    ps.loop = l.loop;
    ps.burstCount = l.burst;
    ps.emissionRate = l.rate;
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

}  // namespace content
