// Islands and sleep: which bodies share an island, what wakes a sleeper, and how a sleeping
// body holds what rests on it.

#include <algorithm>

#include "engine/physics/internal/PhysicsImpl.h"

namespace engine {

using phys::BodyRec;
using phys::ColliderRec;
using phys::GroupRec;
using phys::ProxyBase;
using phys::ProxyKind;
using phys::ProxyOf;
using phys::VisitLeaves;

namespace {

// A collider's own object or a group's that was re-posed for the step under way.
bool MovedOwnObject(const btCollisionObject* o) {
    const ProxyBase* p = ProxyOf(o);
    if (!p) return false;
    if (p->kind == ProxyKind::Group) return static_cast<const GroupRec*>(p)->movedThisStep;
    return p->kind == ProxyKind::Collider && static_cast<const ColliderRec*>(p)->movedThisStep;
}

bool Asleep(const btCollisionObject* o) { return o->getActivationState() == ISLAND_SLEEPING; }

// Whether the awake side of a manifold comes at the sleeping side fast enough to wake it.
bool Strikes(const btPersistentManifold& m) {
    const auto* a = btRigidBody::upcast(m.getBody0());
    const auto* b = btRigidBody::upcast(m.getBody1());
    for (int k = 0; k < m.getNumContacts(); ++k) {
        const btManifoldPoint& pt = m.getContactPoint(k);
        btVector3 rel(0, 0, 0);
        if (a) rel += a->getVelocityInLocalPoint(pt.getPositionWorldOnA() - a->getCenterOfMassPosition());
        if (b) rel -= b->getVelocityInLocalPoint(pt.getPositionWorldOnB() - b->getCenterOfMassPosition());
        // The normal points from b to a: a closing pair moves against it.
        if (-rel.dot(pt.m_normalWorldOnB) > phys::ContactIslands::kStrikeSpeed) return true;
    }
    return false;
}

}  // namespace

void phys::PresizedSolver::convertContacts(btPersistentManifold** manifolds, int count, const btContactSolverInfo& info) {
    held_.clear();
    for (int i = 0; i < count; ++i)
        for (const btCollisionObject* side : {manifolds[i]->getBody0(), manifolds[i]->getBody1()}) {
            auto* o = const_cast<btCollisionObject*>(side);
            if (!Asleep(o) || o->isStaticOrKinematicObject() || o->getCompanionId() >= 0) continue;
            if (m_fixedBodyId < 0) {
                m_fixedBodyId = m_tmpSolverBodyPool.size();
                initSolverBody(&m_tmpSolverBodyPool.expandNonInitializing(), nullptr, info.m_timeStep);
            }
            o->setCompanionId(m_fixedBodyId);
            held_.push_back(o);
        }
    btSequentialImpulseConstraintSolver::convertContacts(manifolds, count, info);
    for (btCollisionObject* o : held_) o->setCompanionId(-1);
}

void phys::ContactIslands::updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) {
    // Tags as Bullet's own manager gives them: bodies are numbered, the rest join nothing.
    btCollisionObjectArray& objects = world->getCollisionObjectArray();
    int index = 0;
    for (int i = 0; i < objects.size(); ++i) {
        btCollisionObject* o = objects[i];
        if (!o->isStaticOrKinematicObject()) o->setIslandTag(index++);
        o->setCompanionId(-1);
        o->setHitFraction(1);
    }
    initUnionFind(index);
    const int n = dispatcher->getNumManifolds();
    // First what wakes: a strike on a sleeping body, a moved collider touching one.
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0) continue;  // boxes overlap, shapes apart
        auto* a = const_cast<btCollisionObject*>(m->getBody0());
        auto* b = const_cast<btCollisionObject*>(m->getBody1());
        if (a->mergesSimulationIslands() && b->mergesSimulationIslands()) {
            if (Asleep(a) != Asleep(b) && Strikes(*m)) (Asleep(a) ? a : b)->activate();
            continue;
        }
        if (MovedOwnObject(a) && !b->isStaticOrKinematicObject()) b->activate();
        if (MovedOwnObject(b) && !a->isStaticOrKinematicObject()) a->activate();
    }
    // Then who shares an island: bodies that touch, but for an awake one against a sleeper.
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0) continue;
        const btCollisionObject* a = m->getBody0();
        const btCollisionObject* b = m->getBody1();
        if (a->mergesSimulationIslands() && b->mergesSimulationIslands() && Asleep(a) == Asleep(b))
            getUnionFind().unite(a->getIslandTag(), b->getIslandTag());
    }
}

void phys::ContactIslands::storeIslandActivationState(btCollisionWorld* world) {
    btCollisionObjectArray& objects = world->getCollisionObjectArray();
    btUnionFind& islands = getUnionFind();
    awake_.assign(static_cast<size_t>(islands.getNumElements()), 0);
    int index = 0;
    for (int i = 0; i < objects.size(); ++i) {
        const btCollisionObject* o = objects[i];
        if (o->isStaticOrKinematicObject()) continue;
        if (!Asleep(o)) awake_[static_cast<size_t>(islands.find(index))] = 1;
        ++index;
    }
    // As Bullet's own manager, but an island asleep through and through takes no tag: it is
    // left out of the solver's islands, and a body touching it meets it in its own island.
    index = 0;
    for (int i = 0; i < objects.size(); ++i) {
        btCollisionObject* o = objects[i];
        if (o->isStaticOrKinematicObject()) {
            o->setIslandTag(-1);
            o->setCompanionId(-2);
            continue;
        }
        const int root = islands.find(index);
        o->setIslandTag(awake_[static_cast<size_t>(root)] ? root : -1);
        islands.getElement(index).m_sz = i;
        o->setCompanionId(-1);
        ++index;
    }
}

namespace {

// A joint's island: its first body's, or its second's when the first is in none.
int IslandOf(const btTypedConstraint* j) {
    const btCollisionObject& a = j->getRigidBodyA();
    return a.getIslandTag() >= 0 ? a.getIslandTag() : j->getRigidBodyB().getIslandTag();
}

struct ByIsland {
    bool operator()(const btTypedConstraint* x, const btTypedConstraint* y) const { return IslandOf(x) < IslandOf(y); }
};

}  // namespace

void phys::IslandSolver::Setup(btContactSolverInfo& info, btConstraintSolver* solver, btTypedConstraint** sorted,
                               int count, btDispatcher* dispatcher, btIDebugDraw* draw) {
    info_ = &info;
    solver_ = solver;
    sorted_ = sorted;
    count_ = count;
    dispatcher_ = dispatcher;
    draw_ = draw;
    cursor_ = lastIsland_ = 0;
    bodies_.resize(0);
    joints_.resize(0);
    manifolds_.resize(0);
}

void phys::IslandSolver::processIsland(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                                       int numManifolds, int islandId) {
    if (islandId < 0) {  // islands not split: everything at once
        solver_->solveGroup(bodies, numBodies, manifolds, numManifolds, sorted_, count_, *info_, draw_, dispatcher_);
        return;
    }
    if (islandId < lastIsland_) cursor_ = 0;
    lastIsland_ = islandId;
    while (cursor_ < count_ && IslandOf(sorted_[cursor_]) < islandId) ++cursor_;
    const int first = cursor_;
    while (cursor_ < count_ && IslandOf(sorted_[cursor_]) == islandId) ++cursor_;
    const int joints = cursor_ - first;
    btTypedConstraint** start = joints ? sorted_ + first : nullptr;
    if (info_->m_minimumSolverBatchSize <= 1) {
        solver_->solveGroup(bodies, numBodies, manifolds, numManifolds, start, joints, *info_, draw_, dispatcher_);
        return;
    }
    for (int i = 0; i < numBodies; ++i) bodies_.push_back(bodies[i]);
    for (int i = 0; i < numManifolds; ++i) manifolds_.push_back(manifolds[i]);
    for (int i = 0; i < joints; ++i) joints_.push_back(start[i]);
    if (joints_.size() + manifolds_.size() > info_->m_minimumSolverBatchSize) Flush();
}

void phys::IslandSolver::Flush() {
    solver_->solveGroup(bodies_.size() ? &bodies_[0] : nullptr, bodies_.size(),
                        manifolds_.size() ? &manifolds_[0] : nullptr, manifolds_.size(),
                        joints_.size() ? &joints_[0] : nullptr, joints_.size(), *info_, draw_, dispatcher_);
    bodies_.resize(0);
    joints_.resize(0);
    manifolds_.resize(0);
}

void phys::DynamicsWorld::solveConstraints(btContactSolverInfo& info) {
    // As Bullet's own: the joints sorted by island, each island solved with its contacts and
    // joints, then what was left in the last batch.
    m_sortedConstraints.resize(m_constraints.size());
    for (int i = 0; i < m_constraints.size(); ++i) m_sortedConstraints[i] = m_constraints[i];
    m_sortedConstraints.quickSort(ByIsland());
    islandSolver_.Setup(info, m_constraintSolver, m_sortedConstraints.size() ? &m_sortedConstraints[0] : nullptr,
                        m_sortedConstraints.size(), getDispatcher(), getDebugDrawer());
    m_constraintSolver->prepareSolve(getNumCollisionObjects(), getDispatcher()->getNumManifolds());
    m_islandManager->buildAndProcessIslands(getDispatcher(), this, &islandSolver_);
    islandSolver_.Flush();
    m_constraintSolver->allSolved(info, getDebugDrawer());
}

// As Bullet's own, for the awake bodies only. Bullet damps and predicts every dynamic body,
// asleep or not; a sleeping body has no velocity (Bullet zeroes it at every step), so that
// changed nothing, and most of a battle's bodies are the fallen lying asleep.
void phys::DynamicsWorld::predictUnconstraintMotion(btScalar dt) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
        body->applyDamping(dt);
        body->predictIntegratedTransform(dt, body->getInterpolationWorldTransform());
    }
}

// No body here moves by continuous collision (none is given a motion threshold for it), so
// there are no predictive contacts to make; Bullet's own predicted the motion of every awake
// body only to find that out. (Each body's hit fraction, which Bullet's also reset, is reset
// by the islands' pass at every step.) A body that ever takes such a threshold needs Bullet's
// back.
void phys::DynamicsWorld::createPredictiveContacts(btScalar) { releasePredictiveContacts(); }

void PhysicsWorld::Impl::WakeAround(const btCollisionObject& o, uint32_t layers) {
    const btBroadphaseProxy* h = o.getBroadphaseHandle();
    if (!h) return;
    WakeAround(btDbvtVolume::FromMM(h->m_aabbMin, h->m_aabbMax), &o, layers);
}

void PhysicsWorld::Impl::WakeAround(const btDbvtVolume& box, const btCollisionObject* self, uint32_t layers) {
    auto visit = [&](const btBroadphaseProxy* proxy) {
        auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (other == self || other->getActivationState() != ISLAND_SLEEPING) return;
        const ProxyBase* p = ProxyOf(other);
        if (!p || p->kind != ProxyKind::Body) return;
        auto* body = const_cast<BodyRec*>(static_cast<const BodyRec*>(p));
        if (layers == phys::kAllLayers || (body->layers & layers)) body->Wake();
    };
    for (const btDbvt& set : broadphase.m_sets) VisitLeaves(set.m_root, box, visit);
}

void PhysicsWorld::Impl::ApplySleep(BodyRec& b, bool entering) {
    const float threshold = std::max(b.rigidbody->sleepThreshold, 0.0f);
    if (!entering && threshold == b.sleepApplied) return;
    b.sleepApplied = threshold;
    btRigidBody& body = *b.body;
    if (threshold > 0) {
        body.setSleepingThresholds(threshold, threshold);
        body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0);
    } else {
        body.forceActivationState(DISABLE_DEACTIVATION);
    }
}

}  // namespace engine
