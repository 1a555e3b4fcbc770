#pragma once
// The pooled tracer of a rifle shot, for show only: it flies at the muzzle's height towards
// its target and goes back to the pool when it is there or after five seconds.
#include "engine/Object.h"
#include "game/core/Pooled.h"

namespace engine {
class TrailRenderer;
class Transform;
}  // namespace engine

namespace game {

class Bullet : public Pooled {
public:
    engine::Ref<engine::TrailRenderer> rend;  // authored
    float bulletSpeed = 30;                   // authored, units per second

    engine::Transform* target() const { return target_.get(); }
    float LiveTimer() const { return liveTimer; }

    void Init(engine::Transform* target) { target_ = target; }
    void OnFrame() override;

    void OnInstantiated(ObjectPool& /*pool*/) override {}
    void OnTakeFromPool() override;
    void BackToPool() override;

private:
    engine::Ref<engine::Transform> target_;
    float liveTimer = 0;
};

}  // namespace game
