// Capsules against boxes (the fallen's limbs against the ground and loose weapons): Bullet
// keeps a pair while the boxes around the two shapes overlap and runs its general convex test
// (GJK) on it at every step.
// - A weapon's box lying askew has a world box far larger than itself, so among the fallen it
//   pairs with limbs it does not come near. A capsule is first measured against the box in the
//   box's own frame: when even the box around the capsule's segment, grown by its radius and the
//   contact distance, misses the box, the two cannot touch, and their points are dropped as the
//   general test would drop them.
// - A capsule lying over one face of the box (the fallen on the ground: both ends of its segment
//   outside that face's plane, above the face itself) is met there exactly by its two end
//   spheres: the distance from a point over a face is its height above it, which along the
//   segment is least at an end (or the same at both). Each end gives its point, so a limb lying
//   flat rests on two at once.
// - A trigger only asks whether the two touch: an end of the segment inside the box does (a
//   player's pairing capsule inside the island's volume), and its point says so at once.
// - Anything else (a segment across an edge, or one dipping through the face) gets the general
//   test, with a manifold of its own.
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

#include <cmath>
#include <memory>

#include "engine/physics/internal/PhysicsImpl.h"

namespace engine {

namespace {

// Whether the capsule stays farther than `reach` from the box (both as Bullet holds them).
bool Apart(const btCapsuleShape& capsule, const btTransform& capsulePose, const btBoxShape& box,
           const btTransform& boxPose, btScalar reach) {
    btVector3 axis(0, 0, 0);
    axis[capsule.getUpAxis()] = capsule.getHalfHeight();
    const btVector3 a = boxPose.invXform(capsulePose(axis));
    const btVector3 b = boxPose.invXform(capsulePose(-axis));
    const btVector3 half = box.getHalfExtentsWithMargin();
    const btScalar grow = capsule.getRadius() + reach;
    for (int i = 0; i < 3; ++i)
        if (std::min(a[i], b[i]) - grow > half[i] || std::max(a[i], b[i]) + grow < -half[i]) return true;
    return false;
}

// The capsule's segment ends in the box's frame, with the face they both lie over: its axis and
// side (when `over`).
struct SegmentInBox {
    btVector3 ends[2];
    bool over = false;
    int axis = 0;
    btScalar side = 1;
};
SegmentInBox Measure(const btCapsuleShape& capsule, const btTransform& capsulePose, const btBoxShape& box,
                     const btTransform& boxPose) {
    SegmentInBox out;
    btVector3 axis(0, 0, 0);
    axis[capsule.getUpAxis()] = capsule.getHalfHeight();
    out.ends[0] = boxPose.invXform(capsulePose(axis));
    out.ends[1] = boxPose.invXform(capsulePose(-axis));
    const btVector3 half = box.getHalfExtentsWithMargin();
    for (int k = 0; k < 3; ++k)
        for (const btScalar side : {btScalar(1), btScalar(-1)}) {
            bool over = true;
            for (const btVector3& e : out.ends) {
                over = over && side * e[k] >= half[k];
                for (int j = 0; j < 3; ++j)
                    if (j != k) over = over && std::fabs(e[j]) <= half[j];
            }
            if (over) {
                out.over = true;
                out.axis = k;
                out.side = side;
                return out;
            }
        }
    return out;
}

// The end of the segment inside the box, if one is.
const btVector3* EndInside(const SegmentInBox& s, const btBoxShape& box) {
    const btVector3 half = box.getHalfExtentsWithMargin();
    for (const btVector3& e : s.ends)
        if (std::fabs(e.x()) <= half.x() && std::fabs(e.y()) <= half.y() && std::fabs(e.z()) <= half.z()) return &e;
    return nullptr;
}

class CapsuleBoxAlgorithm : public btCollisionAlgorithm {
public:
    CapsuleBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, btCollisionAlgorithmCreateFunc* general,
                        bool boxFirst)
        : btCollisionAlgorithm(ci), general_(general), boxFirst_(boxFirst) {}
    ~CapsuleBoxAlgorithm() override {
        if (inner_) {
            inner_->~btCollisionAlgorithm();
            m_dispatcher->freeCollisionAlgorithm(inner_);
        }
        if (manifold_) m_dispatcher->releaseManifold(manifold_);
    }

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& info, btManifoldResult* result) override {
        const btCollisionObjectWrapper* capsule = boxFirst_ ? body1 : body0;
        const btCollisionObjectWrapper* box = boxFirst_ ? body0 : body1;
        const auto& capsuleShape = *static_cast<const btCapsuleShape*>(capsule->getCollisionShape());
        const auto& boxShape = *static_cast<const btBoxShape*>(box->getCollisionShape());
        const btScalar reach = Reach(capsuleShape, boxShape);
        if (Apart(capsuleShape, capsule->getWorldTransform(), boxShape, box->getWorldTransform(), reach)) {
            ClearInner();
            if (manifold_) manifold_->clearManifold();
            return;
        }
        const btTransform& boxPose = box->getWorldTransform();
        const SegmentInBox over = Measure(capsuleShape, capsule->getWorldTransform(), boxShape, boxPose);
        const bool trigger = !capsule->getCollisionObject()->hasContactResponse() ||
                             !box->getCollisionObject()->hasContactResponse();
        const btVector3* inside = trigger && !over.over ? EndInside(over, boxShape) : nullptr;
        if (over.over || inside) {
            ClearInner();
            if (!manifold_) manifold_ = m_dispatcher->getNewManifold(body0->getCollisionObject(), body1->getCollisionObject());
            result->setPersistentManifold(manifold_);
        }
        if (inside) {
            // How deep does not matter to a trigger; the end itself, a radius in, says it touches.
            const btVector3 at = boxPose(*inside);
            result->addContactPoint(btVector3(0, 1, 0), at, -capsuleShape.getRadius());
            result->refreshContactPoints();
            return;
        }
        if (over.over) {
            const btScalar half = boxShape.getHalfExtentsWithMargin()[over.axis];
            const btScalar radius = capsuleShape.getRadius();
            btVector3 faceNormal(0, 0, 0);
            faceNormal[over.axis] = over.side;
            const btVector3 normal = boxPose.getBasis() * faceNormal;  // out of the box, toward the capsule
            for (const btVector3& end : over.ends) {
                btVector3 onFace = end;
                onFace[over.axis] = over.side * half;
                const btScalar depth = over.side * end[over.axis] - half - radius;
                // Bullet's normal points from the second body to the first, the point on the second.
                if (boxFirst_)
                    result->addContactPoint(-normal, boxPose(end) - normal * radius, depth);
                else
                    result->addContactPoint(normal, boxPose(onFace), depth);
            }
            result->refreshContactPoints();
            return;
        }
        if (manifold_) manifold_->clearManifold();
        if (!inner_) {
            btCollisionAlgorithmConstructionInfo ci(m_dispatcher, 0);
            ci.m_manifold = nullptr;  // the constructor leaves it unset; the test makes its own
            inner_ = general_->CreateCollisionAlgorithm(ci, body0, body1);
        }
        inner_->processCollision(body0, body1, info, result);
    }
    btScalar calculateTimeOfImpact(btCollisionObject* a, btCollisionObject* b, const btDispatcherInfo& info,
                                   btManifoldResult* result) override {
        return inner_ ? inner_->calculateTimeOfImpact(a, b, info, result) : 1;
    }
    void getAllContactManifolds(btManifoldArray& out) override {
        if (manifold_) out.push_back(manifold_);
        if (inner_) inner_->getAllContactManifolds(out);
    }

private:
    // How near the two must come to be tested: Bullet's contact breaking distance of the
    // larger shape, worked out once for the pair's shapes (a shape that changes is a new one).
    btScalar Reach(const btCapsuleShape& capsule, const btBoxShape& box) {
        if (&capsule != reachCapsule_ || &box != reachBox_) {
            reach_ = std::max(capsule.getContactBreakingThreshold(gContactBreakingThreshold),
                              box.getContactBreakingThreshold(gContactBreakingThreshold));
            reachCapsule_ = &capsule;
            reachBox_ = &box;
        }
        return reach_;
    }

    // The general test's points are dropped when it does not run, as it would drop them.
    void ClearInner() {
        if (inner_) phys::DropPoints(*inner_);
    }

    btCollisionAlgorithmCreateFunc* general_;
    bool boxFirst_;
    btCollisionAlgorithm* inner_ = nullptr;  // Bullet's own test, made once the two come near
    btPersistentManifold* manifold_ = nullptr;  // the points of a capsule lying over a face
    const btCapsuleShape* reachCapsule_ = nullptr;
    const btBoxShape* reachBox_ = nullptr;
    btScalar reach_ = 0;
};

struct CapsuleBoxCreate : btCollisionAlgorithmCreateFunc {
    btCollisionAlgorithmCreateFunc* general = nullptr;
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                   const btCollisionObjectWrapper*,
                                                   const btCollisionObjectWrapper*) override {
        void* mem = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CapsuleBoxAlgorithm));
        return new (mem) CapsuleBoxAlgorithm(ci, general, m_swapped);
    }
};

}  // namespace

std::unique_ptr<btCollisionAlgorithmCreateFunc> phys::CapsuleBoxTest(btCollisionConfiguration& config, bool boxFirst) {
    auto f = std::make_unique<CapsuleBoxCreate>();
    f->general = boxFirst ? config.getCollisionAlgorithmCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE)
                          : config.getCollisionAlgorithmCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE);
    f->m_swapped = boxFirst;
    return f;
}

}  // namespace engine
