// Capsules against boxes (the fallen's limbs against loose weapons): Bullet keeps a pair while
// the boxes around the two shapes overlap and runs its general convex test (GJK) on it at every
// step. A weapon's box lying askew has a world box far larger than itself, so among the fallen
// it pairs with some 25 limbs it does not come near, the largest share of a massacre's step.
// Here a capsule is first measured against the box in the box's own frame: when even the box
// around the capsule's segment, grown by its radius and the contact distance, misses the box,
// the two cannot touch, and their points are dropped as the general test would drop them.
// Otherwise the general test runs as before.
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
    }

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& info, btManifoldResult* result) override {
        const btCollisionObjectWrapper* capsule = boxFirst_ ? body1 : body0;
        const btCollisionObjectWrapper* box = boxFirst_ ? body0 : body1;
        const btScalar reach = std::max(capsule->getCollisionShape()->getContactBreakingThreshold(gContactBreakingThreshold),
                                        box->getCollisionShape()->getContactBreakingThreshold(gContactBreakingThreshold));
        if (Apart(*static_cast<const btCapsuleShape*>(capsule->getCollisionShape()), capsule->getWorldTransform(),
                  *static_cast<const btBoxShape*>(box->getCollisionShape()), box->getWorldTransform(), reach)) {
            if (inner_) {
                static btManifoldArray manifolds;  // grows to a compound pair's count once
                manifolds.resizeNoInitialize(0);
                inner_->getAllContactManifolds(manifolds);
                for (int i = 0; i < manifolds.size(); ++i)
                    if (manifolds[i]->getNumContacts() > 0) manifolds[i]->clearManifold();
            }
            return;
        }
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
        if (inner_) inner_->getAllContactManifolds(out);
    }

private:
    btCollisionAlgorithmCreateFunc* general_;
    bool boxFirst_;
    btCollisionAlgorithm* inner_ = nullptr;  // Bullet's own test, made once the two come near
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
