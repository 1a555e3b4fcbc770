// The physics world: Bullet's set-up and the rules of which pairs may meet, the order of a
// step's stages, the world's settings and the forgetting of destroyed records. The stages
// live in files of their own around the internal header: colliders and groups
// (PhysicsColliders.cpp), bodies (PhysicsBodies.cpp), joints (PhysicsJoints.cpp), islands and
// sleep (PhysicsSleep.cpp), contacts (PhysicsContacts.cpp), rays and overlaps
// (PhysicsQueries.cpp), and the capsule-box contact test (PhysicsCapsuleBox.cpp).
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>
#include <bit>

#include "engine/World.h"
#include "engine/physics/internal/PhysicsImpl.h"

namespace engine {

using phys::Access;
using phys::BodyRec;
using phys::BodyState;
using phys::ColliderRec;
using phys::GroupRec;
using phys::ProxyBase;
using phys::ProxyKind;
using phys::ProxyOf;
using phys::ToBt;
using phys::VisitLeaves;

namespace {

// How long a body with a sleep threshold must stay slow before it falls asleep.
constexpr float kSleepSeconds = 0.5f;

// Solid children of a dynamic body carry their own layer; the compound's broadphase entry
// only knows the union, so each child pair is checked again here.
bool ChildShapesTouch(const btCollisionShape* s0, const btCollisionShape* s1) {
    auto* r0 = static_cast<const ColliderRec*>(s0->getUserPointer());
    auto* r1 = static_cast<const ColliderRec*>(s1->getUserPointer());
    if (!r0 || !r1) return false;  // the placeholder of a body without solid colliders
    return r0->owner->LayersCollide(r0->layer, r1->layer);
}

// Bullet keeps a pair while the fattened boxes of its broadphase entries overlap, and tests
// it in full at every step. The entries' own boxes already reach a contact's distance past
// the shapes, so a pair whose own boxes are apart cannot touch: its test is skipped, and the
// points it held are dropped as the test would drop them.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    const btBroadphaseProxy* a = pair.m_pProxy0;
    const btBroadphaseProxy* b = pair.m_pProxy1;
    if (TestAabbAgainstAabb2(a->m_aabbMin, a->m_aabbMax, b->m_aabbMin, b->m_aabbMax)) {
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
        return;
    }
    if (pair.m_algorithm) phys::DropPoints(*pair.m_algorithm);
}

class Dispatcher : public btCollisionDispatcher {
public:
    explicit Dispatcher(btCollisionConfiguration* c) : btCollisionDispatcher(c) { setNearCallback(&NearCallback); }
    // Bullet's default skips pairs of two static or kinematic objects and of sleeping ones;
    // trigger contacts need exactly those, so our own rules decide. Which pairs may touch at
    // all was settled when the pair was made (any change of the rules re-enters the
    // broadphase, and a new joint takes its pair out); here a solid pair where neither side
    // is awake (a resting body on the ground, an unmoved collider) has nothing new to find,
    // while a pair with a trigger, or with a collider of its own that moved into this step
    // (such objects are asleep in Bullet), is tested at every step.
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        return a->isActive() || b->isActive() || Tested(a) || Tested(b);
    }

private:
    static bool Tested(const btCollisionObject* o) {
        const ProxyBase* p = ProxyOf(o);
        if (p->kind == ProxyKind::Group) return static_cast<const GroupRec*>(p)->movedThisStep;
        if (p->kind != ProxyKind::Collider) return false;
        auto* c = static_cast<const ColliderRec*>(p);
        return c->trigger || c->movedThisStep;
    }
};

class PairFilter : public btOverlapFilterCallback {
public:
    explicit PairFilter(const PhysicsWorld::Impl* impl) : impl_(impl) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        return impl_->ShouldPair(static_cast<const btCollisionObject*>(p0->m_clientObject),
                                 static_cast<const btCollisionObject*>(p1->m_clientObject));
    }

private:
    const PhysicsWorld::Impl* impl_;
};

}  // namespace

PhysicsWorld::Impl::Impl(World& w) : world(w) {
    filter = std::make_unique<PairFilter>(this);
    dispatcher = std::make_unique<Dispatcher>(&config);
    capsuleBox = phys::CapsuleBoxTest(config, false);
    boxCapsule = phys::CapsuleBoxTest(config, true);
    dispatcher->registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, capsuleBox.get());
    dispatcher->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, boxCapsule.get());
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(filter.get());
    dynamics = std::make_unique<phys::DynamicsWorld>(dispatcher.get(), &broadphase, &solver, &config);
    dynamics->setGravity(gravity);
    // Boxes of sleeping objects stay where they are; colliders are woken when they move.
    dynamics->setForceUpdateAllAabbs(false);
    // A moving entry's fattened box reaches ahead of it by half its size, so a walking limb or
    // a falling body leaves it less often (each time it does, the tree is searched for new
    // pairs); the pairs it meets early cost nothing until their own boxes overlap.
    broadphase.m_prediction = 0.5f;
    // The trees' pair search keeps a stack it doubles when a search goes deeper than ever
    // before (so a crowd allocated in the middle of its steps); room for deep searches ahead.
    for (btDbvt& set : broadphase.m_sets) set.m_stkStack.reserve(4096);
    gDeactivationTime = kSleepSeconds;  // Bullet's one setting for every world; ours is the same
    for (auto& m : collideMask) m = 0xFFFFFFFFu;
    gCompoundChildShapePairCallback = &ChildShapesTouch;
    gCompoundCompoundChildShapePairCallback = &ChildShapesTouch;
    // Room for a battle's trigger contacts (about 500 touching pairs in the largest crowd), so
    // a fight's peak does not grow these in the middle of a step.
    pairs.reserve(2048);
    current.reserve(2048);
    next.reserve(2048);
    endedScratch.reserve(2048);
    events.reserve(2048);
}

PhysicsWorld::Impl::~Impl() {
    // Components outlive nothing here: the world frees its objects first.
    for (auto& j : joints)
        if (j->constraint) dynamics->removeConstraint(j->constraint.get());
    joints.clear();
    for (auto& b : bodies)
        if (b->InWorld()) dynamics->removeRigidBody(b->body.get());
    for (auto& c : colliders)
        if (c->ownObject) dynamics->removeCollisionObject(&c->object);
    for (auto& g : groups)
        if (g->inWorld) dynamics->removeCollisionObject(&g->object);
    bodies.clear();
    colliders.clear();
    groups.clear();
    dynamics.reset();
}

namespace {
bool SameGroup(const BodyRec& a, const BodyRec& b) { return a.group != 0 && a.group == b.group; }
}  // namespace

bool PhysicsWorld::Impl::ShouldPair(const btCollisionObject* a, const btCollisionObject* b) const {
    const ProxyBase* pa = ProxyOf(a);
    const ProxyBase* pb = ProxyOf(b);
    if (!pa || !pb) return false;
    if (pa->kind == ProxyKind::Collider && pb->kind == ProxyKind::Collider) {
        auto* ca = static_cast<const ColliderRec*>(pa);
        auto* cb = static_cast<const ColliderRec*>(pb);
        // Two solid colliders' objects never need Bullet: statics and kinematics do not push
        // each other, and a dynamic body's compound does its solid part.
        if (!ca->trigger && !cb->trigger) return false;
        if (ca->body && ca->body == cb->body) return false;
        return LayersCollide(ca->layer, cb->layer);
    }
    if (pa->kind == ProxyKind::Group || pb->kind == ProxyKind::Group) {
        // A group is solid and kinematic: it meets triggers and other groups' dynamic bodies.
        auto* g = static_cast<const GroupRec*>(pa->kind == ProxyKind::Group ? pa : pb);
        const ProxyBase* other = pa->kind == ProxyKind::Group ? pb : pa;
        if (other->kind == ProxyKind::Group) return false;
        if (other->kind == ProxyKind::Collider) {
            auto* c = static_cast<const ColliderRec*>(other);
            return c->trigger && (collideMask[c->layer] & g->layers) != 0;
        }
        auto* b = static_cast<const BodyRec*>(other);
        if (b->state == BodyState::JointEnd || (b->group != 0 && b->group == g->id)) return false;
        for (uint32_t m = g->layers; m; m &= m - 1)
            if (collideMask[std::countr_zero(m)] & b->layers) return true;
        return false;
    }
    if (pa->kind == ProxyKind::Body && pb->kind == ProxyKind::Body) {
        auto* ba = static_cast<const BodyRec*>(pa);
        auto* bb = static_cast<const BodyRec*>(pb);
        if (ba->state == BodyState::JointEnd || bb->state == BodyState::JointEnd) return false;  // only there for its joints
        if (SameGroup(*ba, *bb)) return false;
        if (!ba->body->checkCollideWith(bb->body.get())) return false;  // joined
        for (uint32_t m = ba->layers; m; m &= m - 1)
            if (collideMask[std::countr_zero(m)] & bb->layers) return true;
        return false;
    }
    auto* body = static_cast<const BodyRec*>(pa->kind == ProxyKind::Body ? pa : pb);
    auto* col = static_cast<const ColliderRec*>(pa->kind == ProxyKind::Body ? pb : pa);
    if (body->state == BodyState::JointEnd || col->body == body) return false;  // a body meets not its own triggers
    // A trigger meets every body (the body reports for its solid colliders); joints and
    // groups only keep solids apart.
    if (!col->trigger && col->body && !body->body->checkCollideWith(col->body->body.get())) return false;
    if (!col->trigger && col->body && SameGroup(*body, *col->body)) return false;
    return (collideMask[col->layer] & body->layers) != 0;
}

void PhysicsWorld::Impl::RefilterPairsOf(BodyRec& b) {
    if (b.state != BodyState::Simulated) return;
    btBroadphaseProxy* h = b.body->getBroadphaseHandle();
    btOverlappingPairCache* cache = broadphase.getOverlappingPairCache();
    const btDbvtVolume box = btDbvtVolume::FromMM(h->m_aabbMin, h->m_aabbMax);
    auto visit = [&](const btBroadphaseProxy* proxy) {
        auto* other = const_cast<btBroadphaseProxy*>(proxy);
        if (other == h) return;
        const bool want = ShouldPair(b.body.get(), static_cast<const btCollisionObject*>(other->m_clientObject));
        const bool have = cache->findPair(h, other) != nullptr;
        if (have && !want) cache->removeOverlappingPair(h, other, dispatcher.get());
        if (!have && want) cache->addOverlappingPair(h, other);
    };
    for (const btDbvt& set : broadphase.m_sets) VisitLeaves(set.m_root, box, visit);
}

// Joined, two bodies stop touching, and so do a body and the other's solid colliders of their
// own (those of a kinematic end); every other pair of either stays as it was. So the pairs
// between the two are taken out of the cache by name, with no search of what their boxes reach.
void PhysicsWorld::Impl::UnpairJoined(BodyRec& a, BodyRec& b) {
    btOverlappingPairCache* cache = broadphase.getOverlappingPairCache();
    auto drop = [&](btCollisionObject& x, btCollisionObject& y) {
        btBroadphaseProxy* hx = x.getBroadphaseHandle();
        btBroadphaseProxy* hy = y.getBroadphaseHandle();
        if (hx && hy && cache->findPair(hx, hy)) cache->removeOverlappingPair(hx, hy, dispatcher.get());
    };
    if (a.state == BodyState::Simulated && b.state == BodyState::Simulated) drop(*a.body, *b.body);
    for (auto [own, other] : {std::pair{&a, &b}, std::pair{&b, &a}}) {
        // Only a kinematic body has solid colliders of its own; a dynamic one's are in its shape.
        if (other->state != BodyState::Simulated || own->state == BodyState::Simulated) continue;
        ForEachColliderOf(*own, [&](ColliderRec& r) {
            if (r.ownObject && !r.trigger) drop(r.object, *other->body);
        });
    }
}

void PhysicsWorld::Impl::ReserveSolver() {
    const int bodyCount = dynamics->getNumCollisionObjects();
    const int jointCount = dynamics->getNumConstraints();
    const int manifoldCount = dispatcher->getNumManifolds();
    if (bodyCount <= reservedBodies && jointCount <= reservedJoints && manifoldCount <= reservedManifolds) return;
    reservedBodies = std::max(reservedBodies, 2 * bodyCount);
    reservedJoints = std::max(reservedJoints, 2 * jointCount);
    reservedManifolds = std::max(reservedManifolds, 2 * manifoldCount);
    solver.Reserve(reservedBodies, reservedJoints, reservedManifolds);
    dynamics->Reserve(reservedBodies, reservedJoints, reservedManifolds);
}

// --- PhysicsWorld --------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(World& world) : world_(world), impl_(std::make_unique<Impl>(world)) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Simulate(float dt) {
    Impl& m = *impl_;
    m.lastDt = dt;
    m.OrderBodies();
    m.ApplyKinematicMoves(dt);
    m.ResolveJoints();  // which bodies a joint uses decides how their colliders take part
    m.SyncColliders(true);
    m.SyncBodies();
    m.SyncJoints();
    m.ReserveSolver();
    if (dt > 0) m.dynamics->stepSimulation(dt, 0, dt);
    m.WriteBackBodies();
    ++m.steps;
    m.GatherContacts();
}

void PhysicsWorld::ForgetDestroyed() {
    Impl& m = *impl_;
    if (!m.anyDestroyed) return;
    m.anyDestroyed = false;
    for (auto& j : m.joints)
        if (j->destroyed && j->joint && Access::Rec(*j->joint) == j.get()) Access::Rec(*j->joint) = nullptr;
    m.joints.erase(std::remove_if(m.joints.begin(), m.joints.end(), [](auto& j) { return j->destroyed; }),
                   m.joints.end());
    // One pass per list: a scene load forgets everything at once.
    bool anyBody = false;
    for (auto& b : m.bodies) {
        if (b->state != BodyState::Destroyed) continue;
        m.RemoveBodyFromWorld(*b);
        if (b->rigidbody && Access::Rec(*b->rigidbody) == b.get()) Access::Rec(*b->rigidbody) = nullptr;
        anyBody = true;
    }
    if (anyBody) {
        for (auto& c : m.colliders)
            if (c->body && c->body->state == BodyState::Destroyed) {
                if (c->group) m.LeaveGroup(*c, phys::kAllLayers);
                c->body = nullptr;
                c->childIndex = -1;
                c->topologySeen = 0;
            }
        ++m.topology;
        m.bodyOrder.clear();
        m.bodies.erase(std::remove_if(m.bodies.begin(), m.bodies.end(), [](auto& b) { return b->state == BodyState::Destroyed; }),
                       m.bodies.end());
    }
    for (auto& c : m.colliders) {
        if (!c->destroyed) continue;
        if (c->inWorld) m.RemoveFromWorld(*c);
        if (c->collider && Access::Rec(*c->collider) == c.get()) Access::Rec(*c->collider) = nullptr;
    }
    auto dead = [](const Impl::Pair& p) { return p.a->destroyed || p.b->destroyed; };
    m.pairs.erase(std::remove_if(m.pairs.begin(), m.pairs.end(), dead), m.pairs.end());
    m.current.erase(std::remove_if(m.current.begin(), m.current.end(), dead), m.current.end());
    m.colliders.erase(std::remove_if(m.colliders.begin(), m.colliders.end(), [](auto& c) { return c->destroyed; }),
                      m.colliders.end());
    m.groups.erase(std::remove_if(m.groups.begin(), m.groups.end(),
                                  [](auto& g) { return g->children.empty() && !g->inWorld; }),
                   m.groups.end());
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    ENGINE_ASSERT(a >= 0 && a < 32 && b >= 0 && b < 32, "layer outside 0..31");
    Impl& m = *impl_;
    a &= 31;
    b &= 31;
    uint32_t olda = m.collideMask[a], oldb = m.collideMask[b];
    if (collide) {
        m.collideMask[a] |= 1u << b;
        m.collideMask[b] |= 1u << a;
    } else {
        m.collideMask[a] &= ~(1u << b);
        m.collideMask[b] &= ~(1u << a);
    }
    if (olda != m.collideMask[a] || oldb != m.collideMask[b]) m.refilterAll = true;
}

bool PhysicsWorld::LayersCollide(int a, int b) const { return impl_->LayersCollide(a, b); }

void PhysicsWorld::SetSolverIterations(int n) { impl_->dynamics->getSolverInfo().m_numIterations = std::max(n, 1); }

void PhysicsWorld::SetGravity(const Vector3& g) {
    impl_->gravity = ToBt(g);
    impl_->dynamics->setGravity(impl_->gravity);
    for (auto& b : impl_->bodies)
        if (b->InWorld()) b->Wake();
}

// --- facade of the current world -----------------------------------------------------

bool Physics::Raycast(const Ray& r, RaycastHit& h, float d, uint32_t m) { return World::Current().physics().Raycast(r, h, d, m); }
int Physics::OverlapSphere(const Vector3& c, float r, std::span<Collider*> out, uint32_t m) {
    return World::Current().physics().OverlapSphere(c, r, out, m);
}
void Physics::SetLayerCollision(int a, int b, bool c) { World::Current().physics().SetLayerCollision(a, b, c); }
bool Physics::LayersCollide(int a, int b) { return World::Current().physics().LayersCollide(a, b); }
void Physics::SetGravity(const Vector3& g) { World::Current().physics().SetGravity(g); }
void Physics::SetSolverIterations(int n) { World::Current().physics().SetSolverIterations(n); }

}  // namespace engine
