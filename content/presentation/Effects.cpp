#include "content/presentation/Presentation.h"

#include "engine/Transform.h"
#include "engine/World.h"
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
    ps.loop = false;
    ps.playOnAwake = false;
    ps.emissionRate = 0;
    if (frees) o.AddComponent<game::DisableParentOnCallback>();
    return ps;
}

void Smoke(ParticleSystem& ps, float scale, int count) {
    ps.duration = 0.45f + 0.15f * scale;
    ps.burstCount = count;
    ps.startLifetime = {0.25f + 0.1f * scale, 0.4f + 0.15f * scale};
    ps.startSpeed = {0.8f * scale, 1.8f * scale};
    ps.startSize = {0.25f * scale, 0.45f * scale};
    ps.startColor = {0.93f, 0.93f, 0.95f, 0.95f};
    ps.endColor = {0.8f, 0.8f, 0.85f, 0};
    ps.direction = {0, 1, 0};
    ps.spread = 1;
    ps.shapeRadius = 0.25f * scale;
    ps.gravityModifier = -0.05f;
}

engine::TemplateRef SmokePoofTemplate() {
    static const engine::TemplateRef t = engine::MakeTemplate("SmokePoofEffect", [](engine::SceneObject& root) {
        auto& puff = root.AddComponent<game::SmokePoofEffect>();
        ParticleSystem& small = Burst(root, "Small", true);
        ParticleSystem& medium = Burst(root, "Medium", true);
        ParticleSystem& big = Burst(root, "Big", true);
        Smoke(small, 0.6f, 8);
        Smoke(medium, 1.0f, 14);
        Smoke(big, 1.6f, 22);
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
        wisps.duration = 1.3f;
        wisps.burstCount = 6;
        wisps.emissionRate = 10;
        wisps.startLifetime = {0.6f, 1.0f};
        wisps.startSpeed = {1.2f, 2.2f};
        wisps.startSize = {0.18f, 0.32f};
        wisps.startColor = {0.75f, 0.95f, 1.0f, 0.9f};
        wisps.endColor = {0.6f, 0.8f, 1.0f, 0};
        wisps.direction = {0, 1, 0};
        wisps.spread = 0.25f;
        wisps.shapeRadius = 0.3f;
        wisps.gravityModifier = -0.1f;
        // A quick flash where the fighter fell.
        ParticleSystem& flash = Burst(root, "Flash", false);
        flash.duration = 0.3f;
        flash.burstCount = 10;
        flash.startLifetime = {0.2f, 0.35f};
        flash.startSpeed = {1.5f, 3.0f};
        flash.startSize = {0.12f, 0.22f};
        flash.startColor = {1.0f, 1.0f, 1.0f, 1};
        flash.endColor = {0.7f, 0.9f, 1.0f, 0};
        flash.spread = 1;
        flash.direction = {0, 1, 0};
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
