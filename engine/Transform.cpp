/*
 * Turns local poses into cached world poses and back, and moves objects between parents. Setters
 * store only local values and mark the subtree stale; a later read climbs to the nearest fresh
 * ancestor and recomputes on the way down. World-space setters convert through the parent and then
 * use the local ones. SetParent also tells the World when the move changes whether the object is
 * active.
 */
#include "engine/Transform.h"

#include "engine/SceneObject.h"
#include "engine/World.h"

namespace engine {

Transform* Transform::Parent() const {
    SceneObject* p = object().Parent();
    return p ? &p->transform() : nullptr;
}

void Transform::SetLocalPosition(const Vector3& p) {
    if (p == localPosition_) return;
    localPosition_ = p;
    MarkStale();
}

// Normalizing comes before the comparison, so a scaled copy of the current rotation normally
// changes nothing.
void Transform::SetLocalRotation(const Quaternion& q) {
    Quaternion n = glm::normalize(q);
    if (n == localRotation_) return;
    localRotation_ = n;
    MarkStale();
}

void Transform::SetLocalScale(const Vector3& s) {
    if (s == localScale_) return;
    localScale_ = s;
    MarkStale();
}

void Transform::MarkStale() {
    // The version counts changes from fresh to stale: three moves with no read between them add 1.
    // Version() refreshes first, so the next move after it counts again.
    if (stale_) return;
    stale_ = true;
    ++version_;
    for (SceneObject* c : object().Children()) c->transform().MarkStale();
}

void Transform::Recompute() const {
    // Translation * rotation * scale, written out: the same numbers as the three matrices
    // multiplied, without the two products.
    Matrix4 local = glm::mat4_cast(localRotation_);
    local[0] *= localScale_.x;
    local[1] *= localScale_.y;
    local[2] *= localScale_.z;
    local[3] = Vector4(localPosition_, 1.0f);
    if (const Transform* p = Parent()) {
        // Cached() recomputes the parent first if it is stale, which keeps the rule that a fresh
        // transform has only fresh ancestors.
        const WorldPose& pw = p->Cached();
        world_.matrix = pw.matrix * local;
        world_.position = Vector3(pw.matrix * Vector4(localPosition_, 1.0f));
        world_.rotation = glm::normalize(pw.rotation * localRotation_);
        world_.scale = localScale_ * pw.scale;
    } else {
        world_.matrix = local;
        world_.position = localPosition_;
        world_.rotation = localRotation_;
        world_.scale = localScale_;
    }
    stale_ = false;
    inverseStale_ = true;
}

Matrix4 Transform::WorldToLocal() const {
    // This read must come before the flag test, since a recompute is what marks the inverse stale.
    const Matrix4& m = Cached().matrix;
    if (inverseStale_) {
        inverse_ = glm::inverse(m);
        inverseStale_ = false;
    }
    return inverse_;
}

void Transform::SetPosition(const Vector3& world) {
    if (Transform* p = Parent())
        SetLocalPosition(p->InverseTransformPoint(world));
    else
        SetLocalPosition(world);
}

void Transform::SetRotation(const Quaternion& world) {
    if (Transform* p = Parent())
        SetLocalRotation(glm::inverse(p->Rotation()) * world);
    else
        SetLocalRotation(world);
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    return Vector3(LocalToWorld() * Vector4(local, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    return Vector3(WorldToLocal() * Vector4(world, 1.0f));
}

void Transform::LookAt(const Vector3& target, const Vector3& up) {
    Vector3 d = target - Position();
    // The limit is on squared length, so a target closer than about 1e-6 leaves the rotation
    // alone, as it gives no usable direction.
    if (glm::dot(d, d) < 1e-12f) return;
    SetRotation(math::LookRotation(d, up));
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    SceneObject& self = object();
    SceneObject* newParent = parent ? &parent->object() : nullptr;
    if (newParent == self.Parent()) return;
    bool cycle = false;
    // Walks up from the new parent, itself included; meeting this object means the move would
    // close a loop.
    for (SceneObject* p = newParent; p && !cycle; p = p->Parent()) cycle = p == &self;
    if (!ENGINE_VERIFY(!cycle, "re-parenting an object under itself or its own descendant")) return;
    // The world pose has to be read before Detach, which clears the parent and marks the pose
    // stale.
    Vector3 wp = Position();
    Quaternion wr = Rotation();
    Vector3 ws = LossyScale();
    bool wasActive = self.ActiveInHierarchy();
    World& w = self.world();
    w.Detach(&self);
    w.AttachTo(&self, newParent);
    if (keepWorld) {
        SetPosition(wp);
        SetRotation(wr);
        // World scale 6 under a parent scale of 2 gives local scale 3. On an axis where the
        // parent's scale is 0, the old world scale is used undivided.
        Vector3 ps = parent ? parent->LossyScale() : Vector3(1);
        SetLocalScale(Vector3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                              ps.z != 0 ? ws.z / ps.z : ws.z));
    }
    bool nowActive = self.ActiveInHierarchy();
    if (wasActive && !nowActive) {
        w.Deactivate(&self);
    } else if (!wasActive && nowActive) {
        w.Activate(&self);
    }
}

}  // namespace engine
