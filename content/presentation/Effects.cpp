#include "content/presentation/Presentation.h"

#include "content/presentation/ParticleLook.h"
#include "engine/SceneObject.h"
#include "engine/particles/ParticleSystem.h"
#include "game/presentation/DisableParentOnCallback.h"
#include "game/presentation/SmokePoofEffect.h"
#include "game/presentation/SoulGenericDeath.h"

namespace content {

namespace {

using engine::ParticleSystem;

// A one-shot system on a child of the effect root; `frees` puts the callback that returns the
// effect to the pool on it. Each play ends after its particles have faded.
ParticleSystem& Burst(engine::SceneObject& root, const char* name, const ParticleLook& look, bool frees) {
    ParticleSystem& ps = AddParticles(root, name, {0, 0, 0}, look);
    if (frees) ps.object().AddComponent<game::DisableParentOnCallback>();
    return ps;
}

engine::TemplateRef SmokePoofTemplate() {
    static const engine::TemplateRef t = engine::MakeTemplate("SmokePoofEffect", [](engine::SceneObject& root) {
        auto& puff = root.AddComponent<game::SmokePoofEffect>();
        using namespace particle_looks;
        ParticleSystem& small = Burst(root, "Small", Smoke(kSmallPuff), true);
        ParticleSystem& medium = Burst(root, "Medium", Smoke(kMediumPuff), true);
        ParticleSystem& big = Burst(root, "Big", Smoke(kBigPuff), true);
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
        ParticleSystem& wisps = Burst(root, "Wisps", particle_looks::kSoulWisps, true);
        // A quick flash where the fighter fell.
        ParticleSystem& flash = Burst(root, "Flash", particle_looks::kSoulFlash, false);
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
