#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/SceneObject.h"
#include "engine/ScratchLists.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace engine {

void ParticleSystem::Play(bool withChildren) {
    if (!seeded_) {
        rng_.seed(randomSeed ? randomSeed : 1);
        seeded_ = true;
    }
    playing_ = true;
    stopPending_ = false;
    time_ = 0;
    emitCarry_ = 0;
    Emit(burstCount);
    if (withChildren) ForEachChild(true);
}

void ParticleSystem::Stop(bool withChildren) {
    playing_ = false;
    stopPending_ = false;
    if (withChildren) ForEachChild(false);
}

void ParticleSystem::ForEachChild(bool play) {
    std::vector<ParticleSystem*> systems;
    for (auto* ch : object().Children()) ch->GetComponentsInChildren(systems, true);
    for (auto* s : systems) {
        if (play)
            s->Play(false);
        else
            s->Stop(false);
    }
}

float ParticleSystem::Draw(const MinMax& r) {
    if (r.max <= r.min) return r.min;
    std::uniform_real_distribution<float> d(r.min, r.max);
    return d(rng_);
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    Vector3 origin = transform().Position();
    Vector3 dir = transform().TransformDirection(direction);
    if (glm::dot(dir, dir) < 1e-12f) dir = Vector3(0, 1, 0);
    dir = glm::normalize(dir);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    auto inside = [&] {
        for (;;) {
            Vector3 p(u(rng_), u(rng_), u(rng_));
            if (glm::dot(p, p) <= 1.0f) return p;
        }
    };
    // One growth for a whole burst, not a doubling per few particles.
    const size_t wanted = std::min(particles_.size() + static_cast<size_t>(count), static_cast<size_t>(std::max(maxParticles, 0)));
    if (wanted > particles_.capacity()) particles_.reserve(std::max(wanted, 2 * particles_.capacity()));
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        Particle p;
        p.position = origin + inside() * shapeRadius;
        Vector3 d = dir + inside() * spread;
        if (glm::dot(d, d) < 1e-12f) d = dir;
        p.velocity = glm::normalize(d) * Draw(startSpeed);
        p.size = Draw(startSize);
        p.color = startColor;
        p.lifetime = std::max(1e-3f, Draw(startLifetime));
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0) dt = 0;
    // Existing particles first, so new ones start at their emission point.
    Vector3 g(0, -9.81f * gravityModifier, 0);
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity += g * dt;
        p.position += p.velocity * dt;
        if (colorOverLifetime) p.color = Color::Lerp(startColor, endColor, p.age / p.lifetime);
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    if (!playing_) {
        if (stopPending_ && particles_.empty()) NotifyStopped();
        return;
    }

    float before = time_;
    time_ += dt;
    float emitEnd = loop ? time_ : std::min(time_, duration);
    emitCarry_ += (emitEnd - before) * emissionRate;
    if (emitCarry_ >= 1) {
        int n = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(n);
        Emit(n);
    }
    if (time_ < duration) return;
    if (loop) {
        time_ = duration > 0 ? std::fmod(time_, duration) : 0;
        Emit(burstCount);
        return;
    }
    playing_ = false;
    time_ = duration;
    // Ended on its own: stopped once the particles still flying have died.
    stopPending_ = true;
    if (particles_.empty()) NotifyStopped();
}

void ParticleSystem::NotifyStopped() {
    stopPending_ = false;
    // Tell the object's components (a pooled effect frees itself here). The list is lent,
    // not owned: a hook may destroy this system.
    thread_local ScratchLists<Ref<Component>> lists;
    std::vector<Ref<Component>> targets = lists.Take();
    for (auto& c : object().Components()) targets.emplace_back(c.get());
    for (auto& c : targets)
        if (c && c->Enabled()) c->OnParticlesStopped();
    lists.Give(std::move(targets));
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    // An inactive effect shows nothing; its next activation starts clean.
    playing_ = false;
    stopPending_ = false;
    particles_.clear();
    time_ = 0;
}

void ParticleSystem::OnSystemStep() { Simulate(Time::DeltaTime()); }

}  // namespace engine
