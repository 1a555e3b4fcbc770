/*
 * Supplies the battle's pooled bullet: a small glowing sphere with a short trail, driven by the
 * Bullet component.
 */
#include "content/MeshParts.h"
#include "content/Palette.h"
#include "content/battle/Battle.h"
#include "engine/Transform.h"
#include "engine/particles/TrailRenderer.h"
#include "game/battle/Bullet.h"

namespace content {

namespace {

engine::TemplateRef TracerTemplate() {
    // Static, so repeated calls return the same template.
    static const engine::TemplateRef t = engine::MakeTemplate("Bullet", [](SceneObject& root) {
        auto& trail = root.AddComponent<engine::TrailRenderer>();
        trail.width = 0.05f;
        // At the bullet's speed of 30, taken per second, 0.12 seconds leave a trail about 3.6
        // long.
        trail.time = 0.12f;
        trail.minVertexDistance = 0.04f;
        trail.color = palette::kTracerTrail;
        // Made on the first build and shared by later ones.
        static const MaterialRef glow = [] {
            MaterialRef m = Mat("tracer", palette::kTracerGlow);
            m->unlit = true;
            return m;
        }();
        Part(root, "Glow", engine::MeshKind::Sphere, {0, 0, 0}, Vector3(0.06f), glow);
        auto& bullet = root.AddComponent<game::Bullet>();
        bullet.rend = &trail;
        bullet.bulletSpeed = 30;
    });
    return t;
}

}  // namespace

void AddBattlePoolTemplates(std::vector<engine::TemplateRef>& templates) { templates.push_back(TracerTemplate()); }

}  // namespace content
