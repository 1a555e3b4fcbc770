#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// Pose of a scene object. Every object has exactly one, as its first component.
class Transform : public Component {
public:
    Vector3 LocalPosition() const { return localPosition_; }
    Quaternion LocalRotation() const { return localRotation_; }
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalPosition(const Vector3& p) { localPosition_ = p; }
    void SetLocalRotation(const Quaternion& q) { localRotation_ = glm::normalize(q); }
    void SetLocalScale(const Vector3& s) { localScale_ = s; }

    Vector3 Position() const;
    Quaternion Rotation() const;
    Vector3 LossyScale() const;
    void SetPosition(const Vector3& world);
    void SetRotation(const Quaternion& world);
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
        SetPosition(p);
        SetRotation(q);
    }

    Matrix4 LocalToWorld() const;
    Matrix4 WorldToLocal() const;
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return Rotation() * local; }

    Vector3 Forward() const { return Rotation() * Vector3(0, 0, 1); }
    Vector3 Right() const { return Rotation() * Vector3(1, 0, 0); }
    Vector3 Up() const { return Rotation() * Vector3(0, 1, 0); }
    void LookAt(const Vector3& target, const Vector3& up = Vector3(0, 1, 0));

    Transform* Parent() const;
    // Re-parents the object; keepWorld keeps its world pose, otherwise its local pose stays.
    void SetParent(Transform* parent, bool keepWorld = true);

private:
    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
};

}  // namespace engine
