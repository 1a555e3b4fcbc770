#pragma once
// Every particle system the content makes, as one table row each, and the one builder that
// puts a row on a system. Colours come from the palette.
#include "content/Palette.h"
#include "engine/Math.h"
#include "engine/particles/ParticleSystem.h"

namespace engine {
class SceneObject;
}

namespace content {

struct ParticleLook {
    float duration = 1;
    bool loop = false;
    bool playOnAwake = false;
    int burst = 0;
    float rate = 0;
    int maxParticles = 0;  // 0 keeps the system's own cap
    engine::MinMax lifetime{1}, speed{2}, size{0.3f};
    engine::Color start{1, 1, 1, 1}, end{1, 1, 1, 0};
    engine::Vector3 direction{0, 1, 0};
    float spread = 0.5f;
    float radius = 0;
    float gravity = 0;
};

// The one builder: puts a row on a system, whatever made it.
void ApplyLook(engine::ParticleSystem& ps, const ParticleLook& look);
// A particle system with that look on `at` itself.
engine::ParticleSystem& AddParticles(engine::SceneObject& at, const ParticleLook& look);
// A particle system with that look on a new child `name` of `parent`, at `pos` in it.
engine::ParticleSystem& AddParticles(engine::SceneObject& parent, const char* name, engine::Vector3 pos,
                                     const ParticleLook& look);

namespace particle_looks {
namespace p = palette;

// clang-format off
// Weapons: a flash or a burst of bits on the weapon's own point of the model, forwards and a
// little up. A weapon strikes again before its last burst has faded: room for two.
inline constexpr int kMuzzleFlashBits = 8, kHammerDustBits = 18;
inline constexpr ParticleLook kMuzzleFlash{.duration = 0.1f, .burst = kMuzzleFlashBits, .maxParticles = 2 * kMuzzleFlashBits,
                                           .lifetime = {0.04f, 0.1f}, .speed = {1.0f, 3.0f}, .size = {0.06f, 0.14f},
                                           .start = p::kMuzzleFlash, .end = p::kMuzzleFlashFade, .direction = {0, 0.4f, 1},
                                           .spread = 0.8f, .gravity = 0.3f};
inline constexpr ParticleLook kHammerDust{.duration = 0.1f, .burst = kHammerDustBits, .maxParticles = 2 * kHammerDustBits,
                                          .lifetime = {0.3f, 0.6f}, .speed = {1.0f, 2.5f}, .size = {0.08f, 0.2f},
                                          .start = p::kHammerDust, .end = p::kHammerDustFade, .direction = {0, 0.4f, 1},
                                          .spread = 0.8f, .gravity = 0.3f};

// The player's portal: sparks thrown towards the board with every purchase.
inline constexpr ParticleLook kPortalSparks{.duration = 0.5f, .burst = 24, .rate = 30, .lifetime = {0.4f, 0.8f},
                                            .speed = {1.5f, 3.0f}, .size = {0.12f, 0.25f}, .start = p::kPortalSparks,
                                            .end = p::kPortalSparksFade, .direction = {0, 0.3f, -1}, .spread = 0.7f,
                                            .radius = 0.5f, .gravity = 0.2f};
// The enemy portal: embers rising from its vortex all the time.
inline constexpr ParticleLook kEmbers{.loop = true, .playOnAwake = true, .rate = 14, .lifetime = {0.6f, 1.2f},
                                      .speed = {0.3f, 0.8f}, .size = {0.08f, 0.18f}, .start = p::kEmber,
                                      .end = p::kEmberFade, .spread = 0.6f, .radius = 0.9f};

// A fighter's death: pale wisps rising for a second, and a quick flash where it fell.
inline constexpr ParticleLook kSoulWisps{.duration = 1.3f, .burst = 6, .rate = 10, .lifetime = {0.6f, 1.0f},
                                         .speed = {1.2f, 2.2f}, .size = {0.18f, 0.32f}, .start = p::kSoulWisp,
                                         .end = p::kSoulWispFade, .spread = 0.25f, .radius = 0.3f, .gravity = -0.1f};
inline constexpr ParticleLook kSoulFlash{.duration = 0.3f, .burst = 10, .lifetime = {0.2f, 0.35f}, .speed = {1.5f, 3.0f},
                                         .size = {0.12f, 0.22f}, .start = p::kSoulFlash, .end = p::kSoulFlashFade,
                                         .spread = 1};

// The enemy portal's fall: the burst that opens the destruction (its duration is the first
// wait) and the gold energy that rises from the ruins towards the player's side (its duration
// is the last wait).
inline constexpr ParticleLook kRuinBurst{.duration = 0.8f, .burst = 40, .rate = 60, .lifetime = {0.4f, 0.8f}, .speed = {3, 6},
                                         .size = {0.2f, 0.45f}, .start = p::kRuinBurst, .end = p::kRuinBurstFade,
                                         .spread = 1, .radius = 0.8f};
inline constexpr ParticleLook kRuinEnergy{.duration = 1.5f, .burst = 40, .rate = 60, .lifetime = {1.0f, 1.6f}, .speed = {4, 7},
                                          .size = {0.3f, 0.55f}, .start = p::kRuinEnergy, .end = p::kRuinEnergyFade,
                                          .direction = {0, 1, 0.6f}, .spread = 0.35f, .radius = 0.8f, .gravity = -0.1f};
// clang-format on

// A smoke puff in three sizes (a weapon taken in hand puffs small, a piece on the board
// medium), each with its number of particles; Smoke() derives the rest of its look from the size.
struct SmokePuff {
    float scale;
    int count;
};
inline constexpr SmokePuff kSmallPuff{0.6f, 8}, kMediumPuff{1.0f, 14}, kBigPuff{1.6f, 22};

// A bigger puff is more, larger, faster and longer-lived smoke, spread wider.
constexpr ParticleLook Smoke(SmokePuff puff) {
    const float scale = puff.scale;
    return {.duration = 0.45f + 0.15f * scale,
            .burst = puff.count,
            .lifetime = {0.25f + 0.1f * scale, 0.4f + 0.15f * scale},
            .speed = {0.8f * scale, 1.8f * scale},
            .size = {0.25f * scale, 0.45f * scale},
            .start = p::kSmoke,
            .end = p::kSmokeFade,
            .spread = 1,
            .radius = 0.25f * scale,
            .gravity = -0.05f};
}

}  // namespace particle_looks

}  // namespace content
