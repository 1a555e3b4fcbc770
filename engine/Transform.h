#pragma once
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// Pose of a scene object. Every object has exactly one, as its first component.
// The world pose is cached: a change of the local pose (or of the parent) marks this transform
// and its descendants stale, and the next read recomputes it from the parent's cached pose.
class Transform : public Component {
public:
    Vector3 LocalPosition() const { return localPosition_; }
    Quaternion LocalRotation() const { return localRotation_; }
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalPosition(const Vector3& p);
    void SetLocalRotation(const Quaternion& q);
    void SetLocalScale(const Vector3& s);

    Vector3 Position() const { return Cached().position; }
    Quaternion Rotation() const { return Cached().rotation; }
    // The product of the local scales up the chain (rotations ignored).
    Vector3 LossyScale() const { return Cached().scale; }
    // Changes whenever the world pose may have changed, a parent's change included, so a
    // follower (a collider) re-poses only when it differs from the value it last saw.
    uint32_t Version() const {
        Cached();
        return version_;
    }
    void SetPosition(const Vector3& world);
    void SetRotation(const Quaternion& world);
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
        SetPosition(p);
        SetRotation(q);
    }

    Matrix4 LocalToWorld() const { return Cached().matrix; }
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
    friend class engine::World;
    struct WorldPose {
        Vector3 position{0, 0, 0};
        Quaternion rotation{1, 0, 0, 0};
        Vector3 scale{1, 1, 1};
        Matrix4 matrix{1.0f};
    };
    const WorldPose& Cached() const {
        if (stale_) Recompute();
        return world_;
    }
    void Recompute() const;
    // Marks this transform and its subtree stale. A stale transform's descendants are all
    // stale already (a read recomputes the parents first), so the walk stops there.
    void MarkStale();

    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
    mutable WorldPose world_;
    mutable Matrix4 inverse_{1.0f};
    mutable bool stale_ = true;
    mutable bool inverseStale_ = true;
    uint32_t version_ = 0;
};

}  // namespace engine
