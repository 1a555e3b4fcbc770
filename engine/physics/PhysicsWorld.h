#pragma once
// The physics world of one engine world. The frame loop calls Simulate at each fixed step
// (after the components' physics-step hooks) and then DispatchContacts.
#include <memory>

#include "engine/physics/Physics.h"

namespace engine {

class World;
namespace phys {
struct Access;
}

class PhysicsWorld {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld();

    void Simulate(float dt);
    void DispatchContacts();
    // Drops bookkeeping of destroyed colliders and bodies before their memory is freed.
    void ForgetDestroyed();

    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask);
    int OverlapSphere(const Vector3& center, float radius, std::span<Collider*> out, uint32_t layerMask);
    void SetLayerCollision(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const;
    void SetGravity(const Vector3& g);
    void SetSolverIterations(int n);

    // The Bullet side, defined in engine/physics/internal/PhysicsImpl.h and reached only
    // through it (phys::Access).
    struct Impl;

private:
    friend struct phys::Access;
    World& world_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
