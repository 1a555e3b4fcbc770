#include "engine/physics/Collider.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/physics/internal/PhysicsImpl.h"

namespace engine {

Collider::~Collider() {
    // Only reached with a record when the world is torn down without hooks.
    if (rec_) {
        auto* r = rec_;
        r->collider = nullptr;
        r->owner->FreeCollider(r);
    }
}

void Collider::SetTrigger(bool on) {  // picked up at the next step or ray
    if (isTrigger_ == on) return;
    isTrigger_ = on;
    if (rec_) ++rec_->owner->rulesVersion;
}

Rigidbody* Collider::AttachedRigidbody() const {
    for (SceneObject* o = &object(); o; o = o->Parent()) {
        for (auto& c : o->Components())
            if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && rb->IsActiveAndEnabled()) return rb;
    }
    return nullptr;
}

void Collider::OnEnable() {
    auto& impl = phys::Access::Of(world().physics());
    impl.ColliderEnabled(impl.ColliderRecOf(*this));
}

void Collider::OnDisable() {
    if (rec_) rec_->owner->ColliderDisabled(*rec_);
}

void Collider::OnDestroy() {
    if (!rec_) return;
    auto* r = rec_;
    r->owner->ColliderDisabled(*r);
    r->destroyed = true;
    r->owner->anyDestroyed = true;
}

}  // namespace engine
