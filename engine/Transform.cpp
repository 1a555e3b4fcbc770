#include "engine/Transform.h"

#include "engine/SceneObject.h"
#include "engine/World.h"

namespace engine {

Transform* Transform::Parent() const {
    SceneObject* p = object().Parent();
    return p ? &p->transform() : nullptr;
}

Matrix4 Transform::LocalToWorld() const {
    Matrix4 local = glm::translate(Matrix4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                    glm::scale(Matrix4(1.0f), localScale_);
    if (Transform* p = Parent()) return p->LocalToWorld() * local;
    return local;
}

Matrix4 Transform::WorldToLocal() const { return glm::inverse(LocalToWorld()); }

Vector3 Transform::Position() const {
    if (Transform* p = Parent()) return p->TransformPoint(localPosition_);
    return localPosition_;
}

Quaternion Transform::Rotation() const {
    if (Transform* p = Parent()) return glm::normalize(p->Rotation() * localRotation_);
    return localRotation_;
}

Vector3 Transform::LossyScale() const {
    Vector3 s = localScale_;
    for (Transform* p = Parent(); p; p = p->Parent()) s *= p->localScale_;
    return s;
}

void Transform::SetPosition(const Vector3& world) {
    if (Transform* p = Parent())
        localPosition_ = p->InverseTransformPoint(world);
    else
        localPosition_ = world;
}

void Transform::SetRotation(const Quaternion& world) {
    if (Transform* p = Parent())
        localRotation_ = glm::normalize(glm::inverse(p->Rotation()) * world);
    else
        localRotation_ = glm::normalize(world);
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    return Vector3(LocalToWorld() * Vector4(local, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    return Vector3(WorldToLocal() * Vector4(world, 1.0f));
}

void Transform::LookAt(const Vector3& target, const Vector3& up) {
    Vector3 d = target - Position();
    if (glm::dot(d, d) < 1e-12f) return;
    SetRotation(math::LookRotation(d, up));
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    SceneObject& self = object();
    SceneObject* newParent = parent ? &parent->object() : nullptr;
    if (newParent == self.Parent()) return;
    for (SceneObject* p = newParent; p; p = p->Parent())
        if (p == &self) return;  // would make a cycle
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
        Vector3 ps = parent ? parent->LossyScale() : Vector3(1);
        localScale_ = Vector3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                              ps.z != 0 ? ws.z / ps.z : ws.z);
    }
    bool nowActive = self.ActiveInHierarchy();
    if (wasActive && !nowActive) {
        w.Deactivate(&self);
    } else if (!wasActive && nowActive) {
        w.Activate(&self);
    }
}

}  // namespace engine
