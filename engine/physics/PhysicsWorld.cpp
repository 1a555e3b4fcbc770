#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/internal/PhysicsImpl.h"

namespace engine {

using phys::Access;
using phys::BodyRec;
using phys::ColliderRec;
using phys::CompoundProxy;
using phys::GroupRec;
using phys::FromBt;
using phys::ProxyBase;
using phys::ProxyKind;
using phys::Role;
using phys::ToBt;

namespace {

// Contact points within this distance count as touching; Bullet keeps points a little
// beyond contact, which must not count as an overlap.
constexpr float kTouchSlop = 1e-3f;
constexpr float kMaxRayDistance = 1e6f;
// How long a body with a sleep threshold must stay slow before it falls asleep.
constexpr float kSleepSeconds = 0.5f;

const ProxyBase* ProxyOf(const btCollisionObject* o) { return static_cast<const ProxyBase*>(o->getUserPointer()); }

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
    if (!pair.m_algorithm) return;
    static btManifoldArray manifolds;  // grows to the largest compound pair once
    manifolds.resizeNoInitialize(0);
    pair.m_algorithm->getAllContactManifolds(manifolds);
    for (int i = 0; i < manifolds.size(); ++i)
        if (manifolds[i]->getNumContacts() > 0) manifolds[i]->clearManifold();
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

// A collider's own object or a group's that was re-posed for the step under way.
bool MovedOwnObject(const btCollisionObject* o) {
    const ProxyBase* p = ProxyOf(o);
    if (!p) return false;
    if (p->kind == ProxyKind::Group) return static_cast<const GroupRec*>(p)->movedThisStep;
    return p->kind == ProxyKind::Collider && static_cast<const ColliderRec*>(p)->movedThisStep;
}

// The broadphase asks the filter for every pair of entries whose boxes overlap each time one
// of them moves out of its fattened box, so most of what it asks (a fighter's limbs against
// each other and the ground) is answered from bits kept in the entries themselves: each entry's
// group is its layers (31 folded into 30), a collider of its own that is solid adds kSolid to
// its group and leaves it out of its mask (two of them never touch), and its mask is the
// layers its own meet. Only pairs the bits let through reach the full rules.
constexpr int kSolid = static_cast<int>(1u << 31);
int LayerBits(uint32_t layers) { return static_cast<int>((layers & 0x7FFFFFFFu) | ((layers >> 1) & (1u << 30))); }
int MeetBits(const uint32_t* collideMask, uint32_t layers) {
    uint32_t meet = 0;
    for (uint32_t m = layers; m; m &= m - 1) meet |= collideMask[std::countr_zero(m)];
    return LayerBits(meet);
}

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

class MaskedClosestRay : public btCollisionWorld::ClosestRayResultCallback {
public:
    MaskedClosestRay(const btVector3& from, const btVector3& to, uint32_t mask)
        : ClosestRayResultCallback(from, to), mask_(mask) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* p = ProxyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (!p) return false;
        if (p->kind == ProxyKind::Body && static_cast<const BodyRec*>(p)->asKinematic) return false;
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
        if (!rec || !((mask_ >> rec->layer) & 1u)) return m_closestHitFraction;
        hit = rec;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
    }
    const ColliderRec* hit = nullptr;

private:
    uint32_t mask_;
};

phys::ShapeParams ParamsOf(const Collider& c, const Vector3& scale) {
    phys::ShapeParams p;
    p.type = c.Shape();
    p.scale = scale;
    switch (p.type) {
        case ColliderShape::Box: p.size = static_cast<const BoxCollider&>(c).size; break;
        case ColliderShape::Sphere: p.size = Vector3(static_cast<const SphereCollider&>(c).radius, 0, 0); break;
        case ColliderShape::Capsule: {
            auto& cap = static_cast<const CapsuleCollider&>(c);
            p.size = Vector3(cap.radius, cap.height, static_cast<float>(std::clamp(cap.direction, 0, 2)));
            break;
        }
    }
    return p;
}

std::unique_ptr<btCollisionShape> BuildShape(const phys::ShapeParams& p) {
    const Vector3 s = glm::abs(p.scale);
    constexpr float kMin = 1e-4f;
    switch (p.type) {
        case ColliderShape::Box: {
            Vector3 half = glm::max(glm::abs(p.size) * s * 0.5f, Vector3(kMin));
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            // The margin sits inside the box; keep it small enough for thin boxes.
            float smallest = std::min({half.x, half.y, half.z});
            box->setMargin(std::min(0.04f, smallest * 0.25f));
            return box;
        }
        case ColliderShape::Sphere: {
            float r = std::max(std::fabs(p.size.x) * std::max({s.x, s.y, s.z}), kMin);
            return std::make_unique<btSphereShape>(r);
        }
        case ColliderShape::Capsule: {
            int axis = static_cast<int>(p.size.z);
            float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
            float r = std::max(std::fabs(p.size.x) * across, kMin);
            float total = std::fabs(p.size.y) * s[axis];
            float cylinder = std::max(total - 2 * r, 0.0f);
            if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
            if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
            return std::make_unique<btCapsuleShape>(r, cylinder);
        }
    }
    return nullptr;
}

bool NearlySame(const btTransform& a, const btTransform& b, float eps = 1e-6f) {
    if ((a.getOrigin() - b.getOrigin()).length2() > eps * eps) return false;
    for (int i = 0; i < 3; ++i)
        if ((a.getBasis()[i] - b.getBasis()[i]).length2() > eps * eps) return false;
    return true;
}

// Distance from p to the collider's shape (0 inside it), from the shape Bullet holds.
float DistanceTo(const ColliderRec& r, const btVector3& p) {
    const btVector3 local = r.pose.invXform(p);
    switch (r.params.type) {
        case ColliderShape::Box: {
            auto& box = static_cast<const btBoxShape&>(*r.shape);
            const btVector3 h = box.getHalfExtentsWithMargin();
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
            onAxis[axis] = std::clamp(local[axis], -cap.getHalfHeight(), cap.getHalfHeight());
            return std::max((local - onAxis).length() - cap.getRadius(), btScalar(0));
        }
    }
    return 0;
}

// Walks a broadphase tree without Bullet's own query, which allocates its stack each call.
template <class F>
void VisitLeaves(const btDbvtNode* n, const btDbvtVolume& box, F& f) {
    if (!n || !Intersect(n->volume, box)) return;
    if (n->isinternal()) {
        VisitLeaves(n->childs[0], box, f);
        VisitLeaves(n->childs[1], box, f);
    } else {
        f(static_cast<const btBroadphaseProxy*>(n->data));
    }
}

uint64_t KeyOf(const ColliderRec* a, const ColliderRec* b) {
    uint32_t lo = std::min(a->id, b->id), hi = std::max(a->id, b->id);
    return (static_cast<uint64_t>(lo) << 32) | hi;
}

}  // namespace

// --- the world -----------------------------------------------------------------------

namespace {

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

PhysicsWorld::Impl::Impl(World& w) : world(w) {
    filter = std::make_unique<PairFilter>(this);
    dispatcher = std::make_unique<Dispatcher>(&config);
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
    events.reserve(2048);
}

PhysicsWorld::Impl::~Impl() {
    // Components outlive nothing here: the world frees its objects first.
    for (auto& j : joints)
        if (j->constraint) dynamics->removeConstraint(j->constraint.get());
    joints.clear();
    for (auto& b : bodies)
        if (b->inWorld) dynamics->removeRigidBody(b->body.get());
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
        if (b->asKinematic || (b->group != 0 && b->group == g->id)) return false;
        for (uint32_t m = g->layers; m; m &= m - 1)
            if (collideMask[std::countr_zero(m)] & b->layers) return true;
        return false;
    }
    if (pa->kind == ProxyKind::Body && pb->kind == ProxyKind::Body) {
        auto* ba = static_cast<const BodyRec*>(pa);
        auto* bb = static_cast<const BodyRec*>(pb);
        if (ba->asKinematic || bb->asKinematic) return false;  // only there for its joints
        if (SameGroup(*ba, *bb)) return false;
        if (!ba->body->checkCollideWith(bb->body.get())) return false;  // joined
        for (uint32_t m = ba->layers; m; m &= m - 1)
            if (collideMask[std::countr_zero(m)] & bb->layers) return true;
        return false;
    }
    auto* body = static_cast<const BodyRec*>(pa->kind == ProxyKind::Body ? pa : pb);
    auto* col = static_cast<const ColliderRec*>(pa->kind == ProxyKind::Body ? pb : pa);
    if (body->asKinematic || col->body == body) return false;  // a body meets not its own triggers
    // A trigger meets every body (the body reports for its solid colliders); joints and
    // groups only keep solids apart.
    if (!col->trigger && col->body && !body->body->checkCollideWith(col->body->body.get())) return false;
    if (!col->trigger && col->body && SameGroup(*body, *col->body)) return false;
    return (collideMask[col->layer] & body->layers) != 0;
}

ColliderRec& PhysicsWorld::Impl::ColliderRecOf(Collider& c) {
    if (ColliderRec* rec = Access::Rec(c)) return *rec;
    auto rec = std::make_unique<ColliderRec>();
    rec->owner = this;
    rec->collider = &c;
    rec->id = nextId++;
    rec->object.setUserPointer(static_cast<ProxyBase*>(rec.get()));
    Access::Rec(c) = rec.get();
    colliders.push_back(std::move(rec));
    return *colliders.back();
}

BodyRec& PhysicsWorld::Impl::BodyRecOf(Rigidbody& r) {
    if (BodyRec* rec = Access::Rec(r)) return *rec;
    auto rec = std::make_unique<BodyRec>();
    rec->owner = this;
    rec->rigidbody = &r;
    rec->children.reserve(4);  // a body's solid colliders, so turning dynamic mid-fight allocates nothing
    rec->compound.addChildShape(btTransform::getIdentity(), &rec->placeholder);
    btVector3 inertia(0, 0, 0);
    float m = std::max(r.mass, 1e-4f);
    rec->compound.calculateLocalInertia(m, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(m, nullptr, &rec->compound, inertia);
    rec->body = std::make_unique<btRigidBody>(info);
    rec->body->setUserPointer(static_cast<ProxyBase*>(rec.get()));
    rec->massApplied = m;
    Access::Rec(r) = rec.get();
    bodies.push_back(std::move(rec));
    bodyOrder.clear();
    return *bodies.back();
}

// --- enabling and freeing ----------------------------------------------------------

void PhysicsWorld::Impl::ColliderEnabled(ColliderRec& r) {
    r.live = true;
    r.topologySeen = 0;  // find the attached body again
}

void PhysicsWorld::Impl::ColliderDisabled(ColliderRec& r) {
    if (!r.live) return;
    r.live = false;
    ++r.epoch;
    if (r.inWorld) RemoveFromWorld(r);
    // Its contacts end now, while both colliders' memory is certainly there.
    std::vector<Pair> ended;
    auto it = std::remove_if(pairs.begin(), pairs.end(), [&](const Pair& p) {
        if (p.a != &r && p.b != &r) return false;
        if (p.begun) ended.push_back(p);
        return true;
    });
    pairs.erase(it, pairs.end());
    for (const Pair& p : ended) Deliver(Event::End, p.a, p.b);
}

void PhysicsWorld::Impl::BodyEnabled(BodyRec& b) {
    b.live = true;
    b.hasLast = false;
    ++topology;
}

void PhysicsWorld::Impl::BodyDisabled(BodyRec& b) {
    if (!b.live) return;
    b.live = false;
    DetachJointsOf(b);
    RemoveBodyFromWorld(b);
    ++topology;
}

void PhysicsWorld::Impl::FreeCollider(ColliderRec* r) {
    if (r->inWorld) RemoveFromWorld(*r);
    pairs.erase(std::remove_if(pairs.begin(), pairs.end(), [&](const Pair& p) { return p.a == r || p.b == r; }),
                pairs.end());
    current.erase(std::remove_if(current.begin(), current.end(), [&](const Pair& p) { return p.a == r || p.b == r; }),
                  current.end());
    if (r->collider && Access::Rec(*r->collider) == r) Access::Rec(*r->collider) = nullptr;
    colliders.erase(std::find_if(colliders.begin(), colliders.end(), [&](auto& p) { return p.get() == r; }));
}

void PhysicsWorld::Impl::FreeBody(BodyRec* b) {
    DetachJointsOf(*b);
    RemoveBodyFromWorld(*b);
    bodyOrder.clear();
    for (auto& c : colliders)
        if (c->body == b) {
            if (c->group) LeaveGroup(*c, true);
            c->body = nullptr;
            c->childIndex = -1;
            c->topologySeen = 0;
        }
    ++topology;
    if (b->rigidbody && Access::Rec(*b->rigidbody) == b) Access::Rec(*b->rigidbody) = nullptr;
    bodies.erase(std::find_if(bodies.begin(), bodies.end(), [&](auto& p) { return p.get() == b; }));
}

// --- keeping Bullet in step with the scene -----------------------------------------

void PhysicsWorld::Impl::RemoveFromWorld(ColliderRec& r, bool wake) {
    if (r.ownObject) {
        if (wake && !r.trigger) WakeAround(r.object);
        dynamics->removeCollisionObject(&r.object);
        r.ownObject = false;
    }
    r.inWorld = false;
    if (r.group)
        LeaveGroup(r, wake);
    else if (r.childIndex >= 0 && r.body)
        MarkBodyDirty(*r.body);
}

void PhysicsWorld::Impl::AddToWorld(ColliderRec& r) {
    r.inWorld = true;
    if (r.InBody()) {
        if (r.body) MarkBodyDirty(*r.body);  // taken into the body's shape at its next rebuild
        return;
    }
    if (r.role == Role::Grouped) {
        JoinGroup(r, r.body->rigidbody->collisionGroup);
        return;
    }
    int flags = r.object.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    flags |= r.role == Role::Static ? btCollisionObject::CF_STATIC_OBJECT : btCollisionObject::CF_KINEMATIC_OBJECT;
    if (r.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    r.object.setCollisionFlags(flags);
    const uint32_t layer = 1u << r.layer;
    if (r.trigger)
        dynamics->addCollisionObject(&r.object, LayerBits(layer), MeetBits(collideMask, layer) | kSolid);
    else
        dynamics->addCollisionObject(&r.object, kSolid, MeetBits(collideMask, layer));
    r.movedSinceStep = true;  // new to the bodies around it
    r.object.forceActivationState(ISLAND_SLEEPING);
    r.ownObject = true;
}

void PhysicsWorld::Impl::MarkBodyDirty(BodyRec& b) {
    RemoveBodyFromWorld(b);
    // Children go at once: a child's shape may be freed before the body is rebuilt.
    while (b.compound.getNumChildShapes() > 0) b.compound.removeChildShapeByIndex(b.compound.getNumChildShapes() - 1);
    b.compound.addChildShape(btTransform::getIdentity(), &b.placeholder);
    b.body->setCollisionShape(&b.compound);
    b.single = false;
    for (ColliderRec* c : b.children) c->childIndex = -1;
    b.children.clear();
    b.layers = 0;
    b.shapeDirty = true;
}

void PhysicsWorld::Impl::RemoveBodyFromWorld(BodyRec& b, bool wake) {
    if (!b.inWorld) return;
    if (wake && !b.asKinematic) WakeAround(*b.body);
    dynamics->removeRigidBody(b.body.get());
    b.inWorld = false;
}

void PhysicsWorld::Impl::WakeAround(const btCollisionObject& o) {
    const btBroadphaseProxy* h = o.getBroadphaseHandle();
    if (!h) return;
    WakeAround(btDbvtVolume::FromMM(h->m_aabbMin, h->m_aabbMax), &o);
}

void PhysicsWorld::Impl::WakeAround(const btDbvtVolume& box, const btCollisionObject* self) {
    auto visit = [&](const btBroadphaseProxy* proxy) {
        auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (other == self || other->getActivationState() != ISLAND_SLEEPING) return;
        const ProxyBase* p = ProxyOf(other);
        if (p && p->kind == ProxyKind::Body) const_cast<BodyRec*>(static_cast<const BodyRec*>(p))->Wake();
    };
    for (const btDbvt& set : broadphase.m_sets) VisitLeaves(set.m_root, box, visit);
}

void PhysicsWorld::Impl::JoinGroup(ColliderRec& r, uint32_t id) {
    GroupRec* g = nullptr;
    for (auto& up : groups)
        if (up->id == id) g = up.get();
    if (!g) {
        auto up = std::make_unique<GroupRec>();
        up->id = id;
        up->object.setUserPointer(static_cast<ProxyBase*>(up.get()));
        up->object.setCollisionShape(&up->compound);
        up->object.setCollisionFlags(up->object.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        g = up.get();
        groups.push_back(std::move(up));
    }
    r.group = g;
    r.childIndex = g->compound.getNumChildShapes();
    g->compound.addChildShape(r.pose, r.shape.get());
    g->children.push_back(&r);
    g->layers |= 1u << r.layer;
    g->moved = true;
}

void PhysicsWorld::Impl::LeaveGroup(ColliderRec& r, bool wake) {
    GroupRec& g = *r.group;
    if (wake) {
        btVector3 lo, hi;
        r.shape->getAabb(r.pose, lo, hi);
        WakeAround(btDbvtVolume::FromMM(lo, hi), &g.object);
    }
    // The compound moves its last child into the gap, and so do we.
    const int index = r.childIndex;
    g.compound.removeChildShapeByIndex(index);
    ColliderRec* last = g.children.back();
    g.children[static_cast<size_t>(index)] = last;
    last->childIndex = index;
    g.children.pop_back();
    g.layers = 0;
    for (const ColliderRec* c : g.children) g.layers |= 1u << c->layer;
    g.moved = true;
    r.group = nullptr;
    r.childIndex = -1;
}

void PhysicsWorld::Impl::SyncGroups(bool forStep) {
    for (auto& up : groups) {
        GroupRec& g = *up;
        if (g.inWorld && (g.children.empty() || g.layers != g.layersApplied)) {
            dynamics->removeCollisionObject(&g.object);  // its layers take part in its pair bits
            g.inWorld = false;
        }
        if (g.children.empty()) continue;
        if (g.moved) g.compound.recalculateLocalAabb();
        if (!g.inWorld) {
            dynamics->addCollisionObject(&g.object, kSolid, MeetBits(collideMask, g.layers));
            g.object.forceActivationState(ISLAND_SLEEPING);  // wakes what it touches only as it moves
            g.layersApplied = g.layers;
            g.inWorld = true;
        } else if (g.moved) {
            dynamics->updateSingleAabb(&g.object);
        }
        if (!forStep) continue;
        g.movedThisStep = g.moved;
        if (!g.moved) KeepInMovingSet(g.object);
        g.moved = false;
    }
}

void PhysicsWorld::Impl::RefilterPairsOf(BodyRec& b) {
    if (!b.inWorld || b.asKinematic) return;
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

void PhysicsWorld::Impl::SyncColliders(bool forStep) {
    if (refilterAll) {
        refilterAll = false;
        for (auto& c : colliders)
            if (c->inWorld) RemoveFromWorld(*c);
        for (auto& b : bodies) MarkBodyDirty(*b);
        for (auto& g : groups)
            if (g->inWorld) {
                dynamics->removeCollisionObject(&g->object);
                g->inWorld = false;
            }
    }
    for (auto& up : colliders) {
        ColliderRec& r = *up;
        if (!r.live) continue;
        Collider& c = *r.collider;
        SceneObject& obj = c.object();

        BodyRec* body = r.body;
        if (r.topologySeen != topology || obj.Parent() != r.parentSeen) {
            Rigidbody* rb = c.AttachedRigidbody();
            body = rb ? Access::Rec(*rb) : nullptr;
            r.topologySeen = topology;
            r.parentSeen = obj.Parent();
        }
        bool trigger = c.IsTrigger();
        // A solid collider on a kinematic body of a body group is a child of the group's
        // object, unless a joint uses the body (the two joined bodies must not touch).
        const uint32_t group = body ? body->rigidbody->collisionGroup : 0;
        Role role = !body                              ? Role::Static
                    : !body->rigidbody->IsKinematic()  ? Role::Follower
                    : !trigger && group && !body->linked ? Role::Grouped
                                                         : Role::Kinematic;

        Transform& t = obj.transform();
        phys::ShapeParams params = ParamsOf(c, t.LossyScale());
        int layer = obj.Layer() & 31;

        bool rebuild = !r.shape || !(params == r.params);
        // Re-posed only when the transform (or a parent) moved, or the centre changed.
        const uint32_t version = t.Version();
        bool poseChanged = !r.hasPose || version != r.versionSeen || c.center != r.centerSeen;
        if (poseChanged) {
            const Vector3 pos = t.TransformPoint(c.center);
            r.pose = btTransform(ToBt(t.Rotation()), ToBt(pos));
            r.versionSeen = version;
            r.centerSeen = c.center;
            r.hasPose = true;
            r.object.setWorldTransform(r.pose);
            r.object.setInterpolationWorldTransform(r.pose);
            r.movedSinceStep = true;
        }
        if (!r.inWorld || rebuild || trigger != r.trigger || layer != r.layer || role != r.role || body != r.body ||
            (r.group && r.group->id != group)) {
            // The pair cache filters only when a pair appears, so any change of the rules
            // means leaving and entering the broadphase again. Only a collider that may no
            // longer hold up what rests on it wakes its surroundings: one that is now a trigger
            // or on another layer, or of another shape; one that only changes hands (its body
            // appears, goes or changes kind) stays solid where it is.
            const bool stillHolds = !rebuild && !trigger && layer == r.layer;
            if (r.inWorld) RemoveFromWorld(r, !stillHolds);
            if (rebuild) {
                r.shape = BuildShape(params);
                r.shape->setUserPointer(&r);
                r.params = params;
                r.object.setCollisionShape(r.shape.get());
            }
            r.trigger = trigger;
            r.layer = layer;
            r.role = role;
            r.body = body;
            AddToWorld(r);
        } else if (poseChanged && r.ownObject) {
            dynamics->updateSingleAabb(&r.object);
        } else if (poseChanged && r.group) {
            r.group->compound.updateChildTransform(r.childIndex, r.pose, false);
            r.group->moved = true;
        }
        if (forStep && r.ownObject) {
            // Asleep in Bullet, so it wakes no island by itself; moved into this step, it is
            // tested against what it reaches and wakes the sleeping bodies it touches.
            r.movedThisStep = r.movedSinceStep;
            if (!r.movedSinceStep && r.role != Role::Static) KeepInMovingSet(r.object);
            r.movedSinceStep = false;
        }
    }
    SyncGroups(forStep);
}

namespace {

// A solid collider's frame in its body's object's frame: exact for a collider on the body's
// own object, from the world poses for one further down.
btTransform ChildOffset(const ColliderRec& r, const BodyRec& b, const btTransform& objectPose) {
    if (&r.collider->object() == &b.rigidbody->object())
        return btTransform(btQuaternion::getIdentity(), ToBt(r.collider->center * r.collider->transform().LossyScale()));
    return objectPose.inverse() * r.pose;
}

}  // namespace

void PhysicsWorld::Impl::RebuildBody(BodyRec& b, const btTransform& objectPose) {
    while (b.compound.getNumChildShapes() > 0) b.compound.removeChildShapeByIndex(b.compound.getNumChildShapes() - 1);
    b.children.clear();
    b.layers = 0;
    const btTransform inv = objectPose.inverse();
    auto solidChild = [&](const ColliderRec& r) {
        return r.live && r.inWorld && r.body == &b && r.role == Role::Follower && !r.trigger;
    };
    for (auto& c : colliders)
        if (solidChild(*c)) {
            b.children.push_back(c.get());
            b.layers |= 1u << c->layer;
        }
    btTransform offset = btTransform::getIdentity();
    b.single = b.children.size() == 1;
    if (b.single) {
        ColliderRec& r = *b.children[0];
        offset = ChildOffset(r, b, objectPose);
        r.childIndex = 0;
        r.childLocal = btTransform::getIdentity();
        b.body->setCollisionShape(r.shape.get());
    } else {
        // Centred on the children's centres weighted by the volume of their boxes.
        btVector3 sum(0, 0, 0);
        btScalar total = 0;
        for (ColliderRec* c : b.children) {
            btVector3 lo, hi;
            c->shape->getAabb(btTransform::getIdentity(), lo, hi);
            const btVector3 e = hi - lo;
            const btScalar w = std::max(e.x() * e.y() * e.z(), btScalar(1e-9));
            sum += (inv * c->pose).getOrigin() * w;
            total += w;
        }
        if (total > 0) offset.setOrigin(sum / total);
        const btTransform toBody = (objectPose * offset).inverse();
        for (ColliderRec* c : b.children) {
            c->childLocal = toBody * c->pose;
            c->childIndex = b.compound.getNumChildShapes();
            b.compound.addChildShape(c->childLocal, c->shape.get());
        }
        if (b.children.empty()) b.compound.addChildShape(btTransform::getIdentity(), &b.placeholder);
        b.compound.recalculateLocalAabb();
        b.body->setCollisionShape(&b.compound);
    }
    if (!NearlySame(offset, b.offset)) {
        b.offset = offset;
        b.offsetInv = offset.inverse();
        ++b.offsetVersion;
    }
    b.massApplied = -1;  // inertia follows the new shape
    b.shapeDirty = false;
}

void PhysicsWorld::Impl::UpdateBodyMaterial(BodyRec& b) {
    Rigidbody& rb = *b.rigidbody;
    btRigidBody& body = *b.body;
    float m = std::max(rb.mass, 1e-4f);
    if (m != b.massApplied) {
        btVector3 inertia(0, 0, 0);
        body.getCollisionShape()->calculateLocalInertia(m, inertia);
        body.setMassProps(m, inertia);
        body.updateInertiaTensor();
        body.activate();
        b.massApplied = m;
        b.gravityApplied = !rb.UseGravity();  // setMassProps keeps acceleration, but be sure
    }
    if (rb.UseGravity() != b.gravityApplied) {
        b.gravityApplied = rb.UseGravity();
        body.activate();
        if (b.gravityApplied) {
            body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(gravity);
        } else {
            body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(btVector3(0, 0, 0));
        }
    }
    if (rb.drag != b.dragApplied || rb.angularDrag != b.angularDragApplied) {
        b.dragApplied = rb.drag;
        b.angularDragApplied = rb.angularDrag;
        // Bullet damps by (1 - d)^dt; this matches an exponential drag of the given rate.
        body.setDamping(1 - std::exp(-std::max(rb.drag, 0.0f)), 1 - std::exp(-std::max(rb.angularDrag, 0.0f)));
    }
    ApplySleep(b, false);
}

void PhysicsWorld::Impl::SyncBodies() {
    for (auto& up : bodies) {
        BodyRec& b = *up;
        b.movedAsKinematic = false;
        if (b.live && !b.destroyed) b.group = b.rigidbody->collisionGroup;
        const bool present = b.live && !b.destroyed;
        const bool kinematic = present && b.rigidbody->IsKinematic();
        if (b.asKinematic != kinematic) {
            // A change of kind leaves the world and enters again; the colliders stay solid
            // where they are (in the body, or as colliders of their own), so nothing is woken.
            RemoveBodyFromWorld(b, false);
            if (b.asKinematic) {
                b.body->setCollisionFlags(b.body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
                b.massApplied = -1;  // mass and inertia come back
                b.asKinematic = false;
            }
        }
        if (!present || (kinematic && !b.linked)) {
            RemoveBodyFromWorld(b, !present);
            continue;
        }
        Transform& t = b.rigidbody->transform();
        Vector3 p = t.Position();
        Quaternion q = t.Rotation();
        const btTransform objectPose(ToBt(q), ToBt(p));
        bool moved = !b.hasLast || p != b.lastPos || q != b.lastRot;
        if (!kinematic && !b.shapeDirty && b.single &&
            !NearlySame(ChildOffset(*b.children[0], b, objectPose), b.offset, 1e-5f)) {
            RemoveBodyFromWorld(b);  // its collider moved against it (animation, a hand edit)
            b.shapeDirty = true;
        }
        if (!kinematic && b.shapeDirty) {
            RebuildBody(b, objectPose);
            moved = true;  // the centre of mass may have moved
        }
        const btTransform pose = b.BodyPose(objectPose);
        if (kinematic) {
            // A joint's kinematic end: no shape and no mass, seen at rest in its current pose,
            // as the limbs under it are carried along with it by the scene tree.
            if (moved || !b.inWorld) {
                b.body->setWorldTransform(pose);
                b.body->setInterpolationWorldTransform(pose);
                b.body->setLinearVelocity(btVector3(0, 0, 0));
                b.body->setAngularVelocity(btVector3(0, 0, 0));
                b.lastPos = p;
                b.lastRot = q;
                b.hasLast = true;
                b.movedAsKinematic = true;
            }
            if (!b.inWorld) {
                b.body->setCollisionFlags(b.body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
                b.body->setMassProps(0, btVector3(0, 0, 0));
                b.body->updateInertiaTensor();  // the solver turns it otherwise
                b.asKinematic = true;
                dynamics->addRigidBody(b.body.get(), 0, 0);  // meets nothing
                b.body->forceActivationState(DISABLE_DEACTIVATION);
                b.inWorld = true;
            }
            continue;
        }
        if (moved || !b.inWorld) {
            b.body->setWorldTransform(pose);
            b.body->setInterpolationWorldTransform(pose);
            b.body->activate();
            b.lastPos = p;
            b.lastRot = q;
            b.hasLast = true;
        }
        UpdateBodyMaterial(b);
        if (b.inWorld && !b.body->isActive()) KeepInMovingSet(*b.body);
        if (!b.inWorld) {
            dynamics->addRigidBody(b.body.get(), LayerBits(b.layers), MeetBits(collideMask, b.layers) | kSolid);
            ApplySleep(b, true);
            b.inWorld = true;
            if (!b.gravityApplied) b.body->setGravity(btVector3(0, 0, 0));
        }
        // Children moved against the body (animation, hand edits) move inside the compound.
        bool changed = false;
        const btTransform inv = pose.inverse();
        for (ColliderRec* c : b.children) {
            if (b.single) break;
            btTransform local = inv * c->pose;
            if (!NearlySame(local, c->childLocal)) {
                c->childLocal = local;
                b.compound.updateChildTransform(c->childIndex, local, false);
                changed = true;
            }
        }
        if (changed) {
            b.compound.recalculateLocalAabb();
            b.Wake();
        }
    }
}

void PhysicsWorld::Impl::SyncMovedBodiesForQuery() {
    for (auto& up : bodies) {
        BodyRec& b = *up;
        if (!b.inWorld || b.asKinematic || !b.hasLast) continue;
        const Transform& t = b.rigidbody->transform();
        const Vector3 p = t.Position();
        const Quaternion q = t.Rotation();
        if (p == b.lastPos && q == b.lastRot) continue;
        // The step takes the move over (and wakes the body); this only places it for the query.
        b.body->setWorldTransform(b.BodyPose(btTransform(ToBt(q), ToBt(p))));
        dynamics->updateSingleAabb(b.body.get());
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
    dynamics->Reserve(reservedJoints);
}

void PhysicsWorld::Impl::OrderBodies() {
    if (bodyOrder.size() != bodies.size()) {
        bodyOrder.clear();
        for (auto& b : bodies) bodyOrder.push_back(b.get());
    }
    for (BodyRec* b : bodyOrder) {
        b->depth = 0;
        if (!b->rigidbody) continue;
        for (SceneObject* o = b->rigidbody->object().Parent(); o; o = o->Parent()) ++b->depth;
    }
    auto byDepth = [](const BodyRec* x, const BodyRec* y) { return x->depth < y->depth; };
    if (!std::is_sorted(bodyOrder.begin(), bodyOrder.end(), byDepth))
        std::sort(bodyOrder.begin(), bodyOrder.end(), byDepth);
}

void PhysicsWorld::Impl::ApplyKinematicMoves(float dt) {
    // Parents first: a world pose asked of a child is kept when its parent moves too.
    for (BodyRec* bp : bodyOrder) {
        BodyRec& b = *bp;
        if (!b.live || b.destroyed) continue;
        Transform& t = b.rigidbody->transform();
        bool kinematic = b.rigidbody->IsKinematic();
        if (kinematic) {
            b.kinematicVelocity = Vector3(0);
            b.kinematicAngular = Vector3(0);
        }
        if (b.hasMovePos) {
            if (kinematic && dt > 0) b.kinematicVelocity = (b.movePos - t.Position()) / dt;
            t.SetPosition(b.movePos);
        }
        if (b.hasMoveRot) {
            if (kinematic && dt > 0) {
                Quaternion d = b.moveRot * glm::inverse(t.Rotation());
                if (d.w < 0) d = -d;
                float s = std::sqrt(std::max(0.0f, 1 - d.w * d.w));
                if (s > 1e-6f) b.kinematicAngular = Vector3(d.x, d.y, d.z) / s * (2 * std::acos(std::min(d.w, 1.0f)) / dt);
            }
            t.SetRotation(b.moveRot);
        }
        b.hasMovePos = b.hasMoveRot = false;
    }
}

void PhysicsWorld::Impl::WriteBackBodies() {
    // Parents first, so a child's local pose is worked out against its parent's new pose.
    for (BodyRec* bp : bodyOrder) {
        BodyRec& b = *bp;
        // A sleeping body was not moved by the step; its transform still holds its pose.
        if (!b.inWorld || b.asKinematic || !b.body->isActive()) continue;
        const btTransform wt = b.ObjectPose();
        Transform& t = b.rigidbody->transform();
        t.SetPosition(FromBt(wt.getOrigin()));
        t.SetRotation(FromBt(wt.getRotation()));
        // Read back what the transform holds, so only a hand move differs next step.
        b.lastPos = t.Position();
        b.lastRot = t.Rotation();
        b.hasLast = true;
    }
}

void PhysicsWorld::Impl::GatherContacts() {
    current.clear();
    const int n = dispatcher->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        const ProxyBase* pa = ProxyOf(m->getBody0());
        const ProxyBase* pb = ProxyOf(m->getBody1());
        if (!pa || !pb || (pa->kind != ProxyKind::Collider && pb->kind != ProxyKind::Collider)) continue;
        if (pa->kind == ProxyKind::Collider && pb->kind == ProxyKind::Collider) {
            auto* a = const_cast<ColliderRec*>(static_cast<const ColliderRec*>(pa));
            auto* b = const_cast<ColliderRec*>(static_cast<const ColliderRec*>(pb));
            if (!a->trigger && !b->trigger) continue;
            bool touching = false;
            for (int k = 0; k < points && !touching; ++k) touching = m->getContactPoint(k).getDistance() <= kTouchSlop;
            if (!touching) continue;
            if (a->id > b->id) std::swap(a, b);
            current.push_back(Pair{KeyOf(a, b), a, b, false});
            continue;
        }
        // A trigger against a body or a group: each touching point names the child collider
        // (never one on the trigger's own body).
        const bool compoundFirst = pa->kind != ProxyKind::Collider;
        auto* trig = const_cast<ColliderRec*>(static_cast<const ColliderRec*>(compoundFirst ? pb : pa));
        auto* compound = static_cast<const CompoundProxy*>(compoundFirst ? pa : pb);
        if (!trig->trigger) continue;
        for (int k = 0; k < points; ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            if (pt.getDistance() > kTouchSlop) continue;
            ColliderRec* a = compound->Child(compoundFirst ? pt.m_index0 : pt.m_index1);
            if (!a || !LayersCollide(a->layer, trig->layer) || (trig->body && a->body == trig->body)) continue;
            ColliderRec* b = trig;
            if (a->id > b->id) std::swap(a, b);
            current.push_back(Pair{KeyOf(a, b), a, b, false});
        }
    }
    std::sort(current.begin(), current.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
    current.erase(std::unique(current.begin(), current.end(), [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                  current.end());
    haveCurrent = true;
}

PhysicsWorld::Impl::Pair* PhysicsWorld::Impl::FindPair(uint64_t key) {
    auto it = std::lower_bound(pairs.begin(), pairs.end(), key, [](const Pair& p, uint64_t k) { return p.key < k; });
    return (it != pairs.end() && it->key == key) ? &*it : nullptr;
}

void PhysicsWorld::Impl::Deliver(Event kind, ColliderRec* a, ColliderRec* b) {
    const uint32_t ea = a->epoch, eb = b->epoch;
    // Begin and stay stop as soon as a hook disables either side; its end has gone out then.
    auto stillOn = [&] { return kind == Event::End || (a->epoch == ea && b->epoch == eb); };
    auto toObject = [&](SceneObject& obj, Collider& other) {
        const auto& comps = obj.Components();
        for (size_t i = 0; i < comps.size(); ++i) {  // hooks may add components
            if (!stillOn()) return;
            Component* c = comps[i].get();
            if (!(c->HooksOfClass() & Component::kContactHooks) || !c->IsActiveAndEnabled()) continue;
            switch (kind) {
                case Event::Begin: c->OnContactBegin(other); break;
                case Event::Stay: c->OnContactStay(other); break;
                case Event::End: c->OnContactEnd(other); break;
            }
        }
    };
    auto toSide = [&](ColliderRec* self, ColliderRec* other) {
        SceneObject& obj = self->collider->object();
        toObject(obj, *other->collider);
        BodyRec* body = self->body;
        if (body && body->live && !body->destroyed && &body->rigidbody->object() != &obj)
            toObject(body->rigidbody->object(), *other->collider);
    };
    toSide(a, b);
    toSide(b, a);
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
    m.GatherContacts();
}

void PhysicsWorld::DispatchContacts() {
    Impl& m = *impl_;
    if (!m.haveCurrent) return;
    m.haveCurrent = false;
    m.events.clear();
    m.next.clear();
    using Event = Impl::Event;
    size_t i = 0, j = 0;
    auto& prev = m.pairs;
    auto& cur = m.current;
    while (i < prev.size() || j < cur.size()) {
        if (j < cur.size() && !(cur[j].a->live && cur[j].a->inWorld && cur[j].b->live && cur[j].b->inWorld)) {
            ++j;
            continue;
        }
        if (j == cur.size() || (i < prev.size() && prev[i].key < cur[j].key)) {
            if (prev[i].begun) m.events.push_back({Event::End, prev[i].key, prev[i].a, prev[i].b});
            ++i;
        } else if (i == prev.size() || cur[j].key < prev[i].key) {
            m.events.push_back({Event::Begin, cur[j].key, cur[j].a, cur[j].b});
            m.next.push_back(cur[j]);
            ++j;
        } else {
            if (prev[i].begun) m.events.push_back({Event::Stay, prev[i].key, prev[i].a, prev[i].b});
            m.next.push_back(prev[i]);
            ++i;
            ++j;
        }
    }
    m.pairs.swap(m.next);
    // Ends first, so leaving one trigger is heard before entering the next.
    for (Event kind : {Event::End, Event::Begin, Event::Stay}) {
        for (size_t k = 0; k < m.events.size(); ++k) {
            const Impl::PendingEvent e = m.events[k];
            if (e.kind != kind) continue;
            if (kind != Event::End) {
                Impl::Pair* p = m.FindPair(e.key);
                if (!p) continue;  // a hook disabled one side; its end has been delivered
                if (kind == Event::Begin) {
                    p->begun = true;
                    for (ColliderRec* side : {e.a, e.b})
                        if (side->body && side->body->inWorld && !side->body->asKinematic) side->body->Wake();
                }
            }
            m.Deliver(kind, e.a, e.b);
        }
    }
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
        if (!b->destroyed) continue;
        m.RemoveBodyFromWorld(*b);
        if (b->rigidbody && Access::Rec(*b->rigidbody) == b.get()) Access::Rec(*b->rigidbody) = nullptr;
        anyBody = true;
    }
    if (anyBody) {
        for (auto& c : m.colliders)
            if (c->body && c->body->destroyed) {
                if (c->group) m.LeaveGroup(*c, true);
                c->body = nullptr;
                c->childIndex = -1;
                c->topologySeen = 0;
            }
        ++m.topology;
        m.bodyOrder.clear();
        m.bodies.erase(std::remove_if(m.bodies.begin(), m.bodies.end(), [](auto& b) { return b->destroyed; }),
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

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask) {
    hit = RaycastHit{};
    float len = glm::length(ray.direction);
    if (!(len > 1e-12f) || !(maxDistance > 0)) return false;
    float dist = std::min(maxDistance, kMaxRayDistance);
    Vector3 dir = ray.direction / len;
    Impl& m = *impl_;
    m.SyncColliders(false);
    m.SyncMovedBodiesForQuery();
    btVector3 from = ToBt(ray.origin), to = ToBt(ray.origin + dir * dist);
    MaskedClosestRay cb(from, to, layerMask);
    cb.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    m.dynamics->rayTest(from, to, cb);
    if (!cb.hasHit() || !cb.hit) return false;
    hit.collider = Ref<Collider>(cb.hit->collider);
    hit.point = FromBt(cb.m_hitPointWorld);
    Vector3 n = FromBt(cb.m_hitNormalWorld);
    float nl = glm::length(n);
    hit.normal = nl > 0 ? n / nl : -dir;
    hit.distance = cb.m_closestHitFraction * dist;
    return true;
}

int PhysicsWorld::OverlapSphere(const Vector3& center, float radius, std::span<Collider*> out, uint32_t layerMask) {
    if (out.empty() || !(radius >= 0)) return 0;
    Impl& m = *impl_;
    m.SyncColliders(false);
    m.SyncMovedBodiesForQuery();
    const btVector3 c = ToBt(center);
    // Float noise must not drop a collider that sits exactly on the radius.
    const float reach = radius + 1e-5f * (1 + radius + glm::length(center));
    const btVector3 r(reach, reach, reach);
    const btDbvtVolume box = btDbvtVolume::FromMM(c - r, c + r);
    int n = 0;
    auto test = [&](const ColliderRec& rec) {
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
    for (const btDbvt& set : m.broadphase.m_sets) VisitLeaves(set.m_root, box, visit);
    return n;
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
        if (b->inWorld) b->Wake();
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
