#include "engine/physics/Collider.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/physics/PhysicsImpl.h"

namespace engine {

Collider::~Collider() {
    // Only reached with a record when the world is torn down without hooks.
    if (handle) {
        auto* r = static_cast<phys::ColliderRec*>(handle);
        r->collider = nullptr;
        r->owner->FreeCollider(r);
    }
}

void Collider::SetTrigger(bool on) { isTrigger_ = on; }  // picked up at the next step or ray

Rigidbody* Collider::AttachedRigidbody() const {
    for (SceneObject* o = &object(); o; o = o->Parent()) {
        for (auto& c : o->Components())
            if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && rb->IsActiveAndEnabled()) return rb;
    }
    return nullptr;
}

void Collider::OnEnable() {
    auto& impl = world().physics().impl();
    impl.ColliderEnabled(impl.ColliderRecOf(*this));
}

void Collider::OnDisable() {
    if (handle) static_cast<phys::ColliderRec*>(handle)->owner->ColliderDisabled(*static_cast<phys::ColliderRec*>(handle));
}

void Collider::OnDestroy() {
    if (!handle) return;
    auto* r = static_cast<phys::ColliderRec*>(handle);
    r->owner->ColliderDisabled(*r);
    r->destroyed = true;
    r->owner->anyDestroyed = true;
}

void Collider::ShapeChanged() {
    // Size and centre are compared at every step; this forces a fresh shape anyway.
    if (handle) static_cast<phys::ColliderRec*>(handle)->params = phys::ShapeParams{};
}

}  // namespace engine
