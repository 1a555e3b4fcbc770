#include "content/presentation/Presentation.h"

#include "engine/Transform.h"
#include "engine/World.h"
#include "content/presentation/ParticleLook.h"
#include "engine/particles/ParticleSystem.h"
#include "game/presentation/DisableParentOnCallback.h"
#include "game/presentation/SmokePoofEffect.h"
#include "game/presentation/SoulGenericDeath.h"

namespace content {

namespace {

using engine::Color;
using engine::ParticleSystem;

// A one-shot system on a child of the effect root; `frees` puts the callback that returns the
// effect to the pool on it. Each play ends after its particles have faded.
ParticleSystem& Burst(engine::SceneObject& root, const char* name, bool frees) {
    engine::SceneObject& o = root.world().CreateObject(name, &root);
    auto& ps = o.AddComponent<ParticleSystem>();
    ps.playOnAwake = false;
    if (frees) o.AddComponent<game::DisableParentOnCallback>();
    return ps;
}

// A puff's look grows with its size: more, larger, faster and longer-lived smoke.
ParticleLook Smoke(float scale, int count) {
    return {.duration = 0.45f + 0.15f * scale,
            .burst = count,
            .lifetime = {0.25f + 0.1f * scale, 0.4f + 0.15f * scale},
            .speed = {0.8f * scale, 1.8f * scale},
            .size = {0.25f * scale, 0.45f * scale},
            .start = {0.93f, 0.93f, 0.95f, 0.95f},
            .end = {0.8f, 0.8f, 0.85f, 0},
            .spread = 1,
            .radius = 0.25f * scale,
            .gravity = -0.05f};
}

engine::TemplateRef SmokePoofTemplate() {
    static const engine::TemplateRef t = engine::MakeTemplate("SmokePoofEffect", [](engine::SceneObject& root) {
        auto& puff = root.AddComponent<game::SmokePoofEffect>();
        ParticleSystem& small = Burst(root, "Small", true);
        ParticleSystem& medium = Burst(root, "Medium", true);
        ParticleSystem& big = Burst(root, "Big", true);
        ApplyLook(small, Smoke(0.6f, 8));
        ApplyLook(medium, Smoke(1.0f, 14));
        ApplyLook(big, Smoke(1.6f, 22));
        puff.smallParticleSystem = &small;
        puff.mediumParticleSystem = &medium;
        puff.bigParticleSystem = &big;
    });
    return t;
}

engine::TemplateRef SoulTemplate() {
    static const engine::TemplateRef t = engine::MakeTemplate("SoulGenericDeath", [](engine::SceneObject& root) {
        auto& soul = root.AddComponent<game::SoulGenericDeath>();
        // Pale wisps rising for a second: the longest system, so it frees the effect.
        ParticleSystem& wisps = Burst(root, "Wisps", true);
        ApplyLook(wisps, {.duration = 1.3f,
                          .burst = 6,
                          .rate = 10,
                          .lifetime = {0.6f, 1.0f},
                          .speed = {1.2f, 2.2f},
                          .size = {0.18f, 0.32f},
                          .start = {0.75f, 0.95f, 1.0f, 0.9f},
                          .end = {0.6f, 0.8f, 1.0f, 0},
                          .spread = 0.25f,
                          .radius = 0.3f,
                          .gravity = -0.1f});
        // A quick flash where the fighter fell.
        ParticleSystem& flash = Burst(root, "Flash", false);
        ApplyLook(flash, {.duration = 0.3f,
                          .burst = 10,
                          .lifetime = {0.2f, 0.35f},
                          .speed = {1.5f, 3.0f},
                          .size = {0.12f, 0.22f},
                          .end = {0.7f, 0.9f, 1.0f, 0},
                          .spread = 1});
        soul.particles = {&wisps, &flash};
    });
    return t;
}

}  // namespace

void AddPresentationPoolTemplates(std::vector<engine::TemplateRef>& templates) {
    templates.push_back(SmokePoofTemplate());
    templates.push_back(SoulTemplate());
}

}  // namespace content
