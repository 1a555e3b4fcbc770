#pragma once
// Colliders on scene objects. A disabled collider, or one on an object not active in the
// hierarchy, is hit by no ray and touches nothing. The object's layer (0..31) is the
// collider's layer.
//
// Trigger contacts (any touching pair with at least one trigger): OnContactBegin at the step
// they first overlap, OnContactStay at every later step, OnContactEnd at the step they part,
// or at once when either collider is disabled, deactivated or destroyed. The hooks go to the
// enabled components of the collider's object and of its attached rigid body's object.
// Size, centre, trigger flag, layer and world scale are read again at every step and ray.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Rigidbody;
namespace phys {
struct ColliderRec;
struct Access;
}  // namespace phys

enum class ColliderShape { Box, Sphere, Capsule };

class Collider : public Component {
public:
    ~Collider() override;
    virtual ColliderShape Shape() const = 0;

    Vector3 center{0, 0, 0};

    bool IsTrigger() const { return isTrigger_; }
    void SetTrigger(bool on);
    // The rigid body on this object or the nearest ancestor, if any.
    Rigidbody* AttachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    bool isTrigger_ = false;

private:
    friend struct phys::Access;
    phys::ColliderRec* rec_ = nullptr;
};

class BoxCollider : public Collider {
public:
    ColliderShape Shape() const override { return ColliderShape::Box; }
    Vector3 size{1, 1, 1};
};

class SphereCollider : public Collider {
public:
    ColliderShape Shape() const override { return ColliderShape::Sphere; }
    float radius = 0.5f;
};

class CapsuleCollider : public Collider {
public:
    ColliderShape Shape() const override { return ColliderShape::Capsule; }
    float radius = 0.5f;
    float height = 2.0f;  // total, end to end
    int direction = 1;    // 0 = x, 1 = y, 2 = z
};

}  // namespace engine
