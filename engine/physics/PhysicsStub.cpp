// Placeholder until the Bullet-backed physics lands: no contacts, rays hit nothing.
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

struct PhysicsWorld::Impl {
    // Kept symmetric: SetLayerCollision writes both [a][b] and [b][a], so a lookup gives the same
    // answer in either order.
    bool matrix[32][32];
};

PhysicsWorld::PhysicsWorld(World& world) : world_(world), impl_(std::make_unique<Impl>()) {
    // Every pair of layers starts out colliding. make_unique zeroes the matrix, so without this
    // loop LayersCollide would answer false until a pair was switched on.
    for (auto& row : impl_->matrix)
        for (bool& b : row) b = true;
}
// Defaulted here, below the definition of Impl, because destroying impl_ needs the complete type.
PhysicsWorld::~PhysicsWorld() = default;
void PhysicsWorld::Simulate(float) {}
void PhysicsWorld::DispatchContacts() {}
void PhysicsWorld::ForgetDestroyed() {}
// The hit is reset even on a miss, so a caller reusing one RaycastHit does not read an earlier
// result.
bool PhysicsWorld::Raycast(const Ray&, RaycastHit& hit, float, uint32_t) {
    hit = RaycastHit{};
    return false;
}
// The mask wraps an index into 0..31 instead of rejecting it: 33 lands on layer 1, and -1 on layer
// 31.
void PhysicsWorld::SetLayerCollision(int a, int b, bool c) { impl_->matrix[a & 31][b & 31] = impl_->matrix[b & 31][a & 31] = c; }
bool PhysicsWorld::LayersCollide(int a, int b) const { return impl_->matrix[a & 31][b & 31]; }
void PhysicsWorld::SetGravity(const Vector3&) {}

bool Physics::Raycast(const Ray& r, RaycastHit& h, float d, uint32_t m) { return World::Current().physics().Raycast(r, h, d, m); }
void Physics::SetLayerCollision(int a, int b, bool c) { World::Current().physics().SetLayerCollision(a, b, c); }
bool Physics::LayersCollide(int a, int b) { return World::Current().physics().LayersCollide(a, b); }
void Physics::SetGravity(const Vector3& g) { World::Current().physics().SetGravity(g); }

Collider::~Collider() = default;
void Collider::SetTrigger(bool on) { isTrigger_ = on; }
// Null even for a collider whose object has a Rigidbody, so callers must handle null.
Rigidbody* Collider::AttachedRigidbody() const { return nullptr; }
void Collider::OnEnable() {}
void Collider::OnDisable() {}
void Collider::OnDestroy() {}
void Collider::ShapeChanged() {}

Rigidbody::~Rigidbody() = default;
void Rigidbody::SetKinematic(bool on) { isKinematic_ = on; }
void Rigidbody::SetUseGravity(bool on) { useGravity_ = on; }
void Rigidbody::MovePosition(const Vector3&) {}
void Rigidbody::MoveRotation(const Quaternion&) {}
// Zero whatever SetVelocity was given, since that call stores nothing.
Vector3 Rigidbody::Velocity() const { return {}; }
void Rigidbody::SetVelocity(const Vector3&) {}
Vector3 Rigidbody::AngularVelocity() const { return {}; }
void Rigidbody::SetAngularVelocity(const Vector3&) {}
void Rigidbody::AddForce(const Vector3&, ForceMode) {}
void Rigidbody::AddExplosionForce(float, const Vector3&, float, ForceMode) {}
void Rigidbody::OnEnable() {}
void Rigidbody::OnDisable() {}
void Rigidbody::OnDestroy() {}

}  // namespace engine
