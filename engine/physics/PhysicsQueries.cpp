// Rays and overlaps against the world as the scene stands (colliders and hand-moved bodies
// brought up to date first).

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

#include "engine/Transform.h"
#include "engine/physics/internal/PhysicsImpl.h"

namespace engine {

using phys::BodyRec;
using phys::BodyState;
using phys::ColliderRec;
using phys::CompoundProxy;
using phys::FromBt;
using phys::ProxyBase;
using phys::ProxyKind;
using phys::ProxyOf;
using phys::ToBt;
using phys::VisitLeaves;

namespace {

// Keeps the ray's end finite: an infinite maxDistance becomes a ray of 1e6.
constexpr float kMaxRayDistance = 1e6f;

// Closest hit under a layer mask, filtered twice: whole proxies before the narrow test, then the
// single collider that was struck, since a compound can hold children on layers outside the mask.
class MaskedClosestRay : public btCollisionWorld::ClosestRayResultCallback {
public:
    MaskedClosestRay(const btVector3& from, const btVector3& to, uint32_t mask)
        : ClosestRayResultCallback(from, to), mask_(mask) {}
    // Replaces Bullet's own group and mask filter. A compound's `layers` is a set of bits, a
    // collider's `layer` a bit number: mask 5 (binary 101) accepts layer 2 and refuses layer 1.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* p = ProxyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (!p) return false;
        if (p->kind == ProxyKind::Body && static_cast<const BodyRec*>(p)->state == BodyState::JointEnd) return false;
        if (p->kind != ProxyKind::Collider) return (mask_ & static_cast<const CompoundProxy*>(p)->layers) != 0;
        return (mask_ >> static_cast<const ColliderRec*>(p)->layer) & 1u;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        // A body's hit names its collider: a compound's child index comes as the triangle index.
        const ProxyBase* p = ProxyOf(r.m_collisionObject);
        const ColliderRec* rec = nullptr;
        if (p->kind == ProxyKind::Collider)
            rec = static_cast<const ColliderRec*>(p);
        else
            rec = static_cast<const CompoundProxy*>(p)->Child(r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0);
        // Returning the fraction unchanged refuses the hit without shortening the ray, so
        // colliders behind it can still be found.
        if (!rec || !((mask_ >> rec->layer) & 1u)) return m_closestHitFraction;
        // Bullet reports only hits no farther than the closest so far, so the last one accepted is
        // the nearest.
        hit = rec;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
    }
    const ColliderRec* hit = nullptr;

private:
    uint32_t mask_;
};

// Distance from p to the collider's shape (0 inside it), from the shape Bullet holds.
float DistanceTo(const ColliderRec& r, const btVector3& p) {
    // In the shape's own frame the box is axis-aligned and centred on the origin; a rigid pose
    // keeps lengths, so the distance holds in the world too.
    const btVector3 local = r.pose.invXform(p);
    switch (r.params.type) {
        case ColliderShape::Box: {
            auto& box = static_cast<const btBoxShape&>(*r.shape);
            const btVector3 h = box.getHalfExtentsWithMargin();
            // How far the point lies beyond each pair of faces, 0 where it is between them. Half
            // extents of 1 and a local point (4, 5, 0) give (3, 4, 0), a distance of 5.
            const btVector3 out(std::max(std::fabs(local.x()) - h.x(), btScalar(0)),
                                std::max(std::fabs(local.y()) - h.y(), btScalar(0)),
                                std::max(std::fabs(local.z()) - h.z(), btScalar(0)));
            return out.length();
        }
        case ColliderShape::Sphere:
            return std::max(local.length() - static_cast<const btSphereShape&>(*r.shape).getRadius(), btScalar(0));
        case ColliderShape::Capsule: {
            auto& cap = static_cast<const btCapsuleShape&>(*r.shape);
            const int axis = cap.getUpAxis();
            btVector3 onAxis(0, 0, 0);
            // The nearest point of the segment between the cap centres; half height leaves out the
            // caps. With half height 1 and radius 0.5, a point 3 along the axis is 3 - 1 - 0.5 =
            // 1.5 away.
            onAxis[axis] = std::clamp(local[axis], -cap.getHalfHeight(), cap.getHalfHeight());
            return std::max((local - onAxis).length() - cap.getRadius(), btScalar(0));
        }
    }
    return 0;
}

}  // namespace

// Places simulated bodies whose transform was moved by hand, so a query between steps meets them
// where the scene shows them.
void PhysicsWorld::Impl::SyncMovedBodiesForQuery() {
    for (auto& up : bodies) {
        BodyRec& b = *up;
        if (b.state != BodyState::Simulated || !b.last) continue;
        const Transform& t = b.rigidbody->transform();
        const Vector3 p = t.Position();
        const Quaternion q = t.Rotation();
        if (!b.MovedSince(p, q)) continue;
        // The step takes the move over (and wakes the body); this only places it for the query.
        b.body->setWorldTransform(b.BodyPose(btTransform(ToBt(q), ToBt(p))));
        // Queries find bodies by their broadphase boxes first; with the old box a moved body would
        // be missed.
        dynamics->updateSingleAabb(b.body.get());
    }
}

// `hit` is reset first, so a false return leaves it empty. The direction need not be unit length.
bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask) {
    hit = RaycastHit{};
    float len = glm::length(ray.direction);
    // Written as negated comparisons so that NaN is refused along with zero and negative values.
    if (!(len > 1e-12f) || !(maxDistance > 0)) return false;
    float dist = std::min(maxDistance, kMaxRayDistance);
    Vector3 dir = ray.direction / len;
    Impl& m = *impl_;
    m.SyncColliders(false);
    m.SyncMovedBodiesForQuery();
    btVector3 from = ToBt(ray.origin), to = ToBt(ray.origin + dir * dist);
    MaskedClosestRay cb(from, to, layerMask);
    // Has Bullet cast against convex shapes with its GJK caster instead of the default subsimplex
    // one.
    cb.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    m.dynamics->rayTest(from, to, cb);
    if (!cb.hasHit() || !cb.hit) return false;
    hit.collider = Ref<Collider>(cb.hit->collider);
    hit.point = FromBt(cb.m_hitPointWorld);
    Vector3 n = FromBt(cb.m_hitNormalWorld);
    float nl = glm::length(n);
    // A normal of no length cannot be normalised; the direction back along the ray stands in.
    hit.normal = nl > 0 ? n / nl : -dir;
    // The fraction is of the capped length: 0.25 of a 40 long ray is a distance of 10.
    hit.distance = cb.m_closestHitFraction * dist;
    return true;
}

// Writes at most out.size() colliders, in no particular order, and returns how many. The
// broadphase trees give candidates by box, then DistanceTo decides.
int PhysicsWorld::OverlapSphere(const Vector3& center, float radius, std::span<Collider*> out, uint32_t layerMask) {
    if (out.empty() || !(radius >= 0)) return 0;
    Impl& m = *impl_;
    m.SyncColliders(false);
    m.SyncMovedBodiesForQuery();
    // The slack grows with the radius and the distance from the origin, as float error does:
    // radius 2 at the origin adds 3e-5.
    const btVector3 c = ToBt(center);
    // Float noise must not drop a collider that sits exactly on the radius.
    const float reach = radius + 1e-5f * (1 + radius + glm::length(center));
    const btVector3 r(reach, reach, reach);
    const btDbvtVolume box = btDbvtVolume::FromMM(c - r, c + r);
    int n = 0;
    auto test = [&](const ColliderRec& rec) {
        // Once `out` is full the walk goes on but adds nothing.
        if (n == static_cast<int>(out.size())) return;
        if (!((layerMask >> rec.layer) & 1u) || !rec.live || !rec.inWorld) return;
        if (DistanceTo(rec, c) <= reach) out[n++] = rec.collider;
    };
    auto visit = [&](const btBroadphaseProxy* proxy) {
        const ProxyBase* p = ProxyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (!p) return;
        if (p->kind == ProxyKind::Collider) return test(*static_cast<const ColliderRec*>(p));
        for (const ColliderRec* child : static_cast<const CompoundProxy*>(p)->children) test(*child);
    };
    // Bullet keeps moving and settled proxies in separate trees, so both must be searched.
    for (const btDbvt& set : m.broadphase.m_sets) VisitLeaves(set.m_root, box, visit);
    return n;
}

}  // namespace engine
