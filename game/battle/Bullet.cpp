#include "game/battle/Bullet.h"

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/particles/TrailRenderer.h"
#include "game/core/Extentions.h"

namespace game {

void Bullet::OnFrame() {
    const float dt = engine::Time::DeltaTime();
    engine::Transform& t = transform();
    if (engine::Transform* goal = target_.get()) {
        // Normalised first, then flattened (not normalised again): a tracer far below or
        // above its target flies slower over the ground.
        engine::Vector3 dir = goal->Position() - t.Position();
        if (glm::length(dir) > 0) dir = glm::normalize(dir);
        dir.y = 0;
        t.SetPosition(t.Position() + dir * bulletSpeed * dt);
        if (Extentions::PlanarDistance(t.Position(), goal->Position()) < 0.1f) {
            BackToPool();
            return;
        }
    }
    liveTimer += dt;
    if (liveTimer > 5.0f) BackToPool();
}

void Bullet::OnTakeFromPool() {
    if (engine::TrailRenderer* r = rend.get()) r->Clear();
    liveTimer = 0;
}

void Bullet::BackToPool() { object().SetActive(false); }

}  // namespace game
