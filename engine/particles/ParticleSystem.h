#pragma once
// A particle system: a play of `duration` seconds of game time (repeating when `loop`),
// emitting a burst at each play start and `emissionRate` particles per second, each
// particle flying from the object's position with a start speed, size, colour and lifetime
// under gravity. The particles are simulated in world space for drawing as billboards.
// A play that ends on its own (not looping, duration over) has stopped once its last
// particle has died: then it delivers OnParticlesStopped to the components of the system's
// object, once. A looping play never stops on its own.
#include <cstdint>
#include <random>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// A value drawn uniformly between min and max at each emission.
struct MinMax {
    float min = 0, max = 0;
    constexpr MinMax() = default;
    constexpr MinMax(float v) : min(v), max(v) {}
    constexpr MinMax(float lo, float hi) : min(lo), max(hi) {}
};

class ParticleSystem : public Component {
public:
    struct Particle {
        Vector3 position{0, 0, 0};
        Vector3 velocity{0, 0, 0};
        float size = 1;
        Color color;
        float age = 0, lifetime = 1;
    };

    float duration = 1;
    bool loop = false;
    bool playOnAwake = false;  // plays when the component is enabled

    float emissionRate = 10;   // particles per second while playing
    int burstCount = 0;        // particles emitted at once at every play start (and loop)
    int maxParticles = 200;
    MinMax startLifetime{1};
    MinMax startSpeed{2};
    MinMax startSize{0.3f};
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 0};  // colour at the end of a particle's life
    bool colorOverLifetime = true;
    float gravityModifier = 0;    // times (0, -9.81, 0)
    Vector3 direction{0, 1, 0};   // main emission direction, in the object's space
    float spread = 0.5f;          // 0 = along direction, 1 = wide cone
    float shapeRadius = 0;        // particles start inside this sphere around the object
    uint32_t randomSeed = 1;      // own generator, so effects never disturb game draws

    // Restarts the play from time 0 (and that of child systems).
    void Play(bool withChildren = true);
    // Ends the play: no more emission; particles alive fade out. No stopped callback, also
    // for a play whose emission had already ended and whose particles are still fading.
    void Stop(bool withChildren = true);
    // Emitting: from Play until Stop or the end of a play's duration (when it does not loop).
    bool IsPlaying() const { return playing_; }
    const std::vector<Particle>& Particles() const { return particles_; }
    // The most particles one play holds at once: its bursts and what it emits over the
    // longest particle life, at most maxParticles. The list has room for it from the first
    // enable, so a play grows it only when plays overlap.
    int PlayPeak() const;

    // Advances by dt seconds of game time (the world's particle pass does this).
    void Simulate(float dt);

    void OnEnable() override;
    void OnDisable() override;

protected:
    SystemPass Pass() const override { return SystemPass::Particles; }
    void OnSystemStep() override;

private:
    void Emit(int count);
    float Draw(const MinMax& r);
    void ForEachChild(bool play);
    void NotifyStopped();

    std::vector<Particle> particles_;
    std::minstd_rand rng_;
    bool seeded_ = false;
    bool playing_ = false;
    bool stopPending_ = false;  // the play ended on its own; the callback waits for the last particle
    float time_ = 0;
    float emitCarry_ = 0;
};

}  // namespace engine
