#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/SceneObject.h"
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

int ParticleSystem::PlayPeak() const {
    const float life = std::max(startLifetime.min, startLifetime.max);
    // A loop bursts at every turn; bursts live as long as their longest particle.
    const float bursts = loop && duration > 0 ? std::floor(life / duration) + 2 : 1;
    const float emitting = loop ? life : std::min(life, duration);
    // A particle is dropped in the first step at or past its lifetime: one step more, and
    // the emission carry, are the margin of 2.
    const float peak = float(std::max(burstCount, 0)) * bursts + std::ceil(std::max(emissionRate, 0.0f) * emitting) + 2;
    return static_cast<int>(std::min(peak, float(std::max(maxParticles, 0))));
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
    // Tell the components the object has now (a pooled effect frees itself here). Components
    // are only ever added, and one destroyed by a hook (this system included) keeps its memory
    // to the frame's end, so the walk needs no list of its own.
    SceneObject& obj = object();
    const size_t n = obj.Components().size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = obj.Components()[i].get();
        if (*c->AliveToken() && c->Enabled()) c->OnParticlesStopped();
    }
}

void ParticleSystem::OnEnable() {
    if (const size_t peak = static_cast<size_t>(PlayPeak()); particles_.capacity() < peak) particles_.reserve(peak);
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
