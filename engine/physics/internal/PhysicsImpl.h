#pragma once
// Bullet-side bookkeeping of the physics world, shared by the world's stages (the
// Physics*.cpp files) and the physics components. Only the physics sources include this; no
// public header does, so Bullet stays private to the engine library.
//
// An enabled collider is one Bullet collision object that follows its transform, except a
// solid collider of a dynamic body: that one is only a shape inside its body (the body's
// own shape when it is the only one, else a child of the body's compound), so each limb is
// one broadphase entry. The body answers rays, overlaps and trigger contacts for it.
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

class SceneObject;

namespace phys {

struct BodyRec;
struct GroupRec;
struct JointRec;
struct ColliderRec;

// What a Bullet object stands for: a collider's own object, a dynamic body, or the kinematic
// colliders of one body group.
enum class ProxyKind : uint8_t { Collider, Body, Group };

struct ProxyBase {
    explicit ProxyBase(ProxyKind k) : kind(k) {}
    ProxyKind kind;
};

// A Bullet object that carries the shapes of solid colliders as its children (a dynamic body,
// a body group); contact points and ray hits name the child by its index.
struct CompoundProxy : ProxyBase {
    using ProxyBase::ProxyBase;
    ColliderRec* Child(int index) const {
        if (single) return children.empty() ? nullptr : children[0];
        return index >= 0 && index < static_cast<int>(children.size()) ? children[static_cast<size_t>(index)] : nullptr;
    }
    std::vector<ColliderRec*> children;  // in child index order
    uint32_t layers = 0;                 // of the children
    bool single = false;                 // the one child's shape is the object's own
};

// How a collider's own object takes part.
enum class Role : uint8_t {
    Static,     // no rigid body: follows its transform, solid for dynamic bodies
    Kinematic,  // on a kinematic body: same, and moved by it
    Grouped,    // solid on a kinematic body of a body group: a child of the group's object
    Follower,   // on a dynamic body: the body's compound does the solid part
};

struct ShapeParams {
    ColliderShape type = ColliderShape::Box;
    Vector3 size{0, 0, 0};  // box size, or (radius, height, direction) for the round ones
    Vector3 scale{0, 0, 0};
    bool operator==(const ShapeParams&) const = default;
};

// The walk of every step reads the first line of a record for every collider (alignment and
// the order of the fields keep it there); what only a re-pose or a rebuild uses comes after.
struct alignas(64) ColliderRec : ProxyBase {
    ColliderRec() : ProxyBase(ProxyKind::Collider) {}
    bool live = false;       // enabled and active in the hierarchy
    bool inWorld = false;    // taking part: its own object in Bullet's world, or its shape in its body
    bool ownObject = false;  // `object` is in Bullet's world
    bool destroyed = false;
    // What the Bullet object was added with; a difference means re-adding it.
    bool trigger = false;
    Role role = Role::Static;
    int layer = 0;
    uint32_t id = 0;               // stable order of contact reports
    Collider* collider = nullptr;  // memory valid until ForgetDestroyed or its destructor
    BodyRec* body = nullptr;       // attached live rigid body
    SceneObject* parentSeen = nullptr;
    uint64_t topologySeen = 0;
    GroupRec* group = nullptr;  // while Grouped
    uint32_t epoch = 0;         // bumped at every disable, so a hook loop sees it
    uint32_t versionSeen = 0;   // of the transform, when the pose was last taken

    PhysicsWorld::Impl* owner = nullptr;
    bool hasPose = false;
    bool movedSinceStep = true;  // an unmoved collider sleeps in Bullet: no box update, wakes nothing
    bool movedThisStep = false;  // its own object was re-posed for the step under way
    bool boxStale = false;       // re-posed on a layer that meets none; its box waits for a query
    int childIndex = -1;         // in its body's or group's compound
    Vector3 centerSeen{0, 0, 0};
    ShapeParams params;
    btTransform pose;  // world pose of the shape, centre included
    btTransform childLocal;
    btCollisionObject object;
    std::unique_ptr<btCollisionShape> shape;

    // A solid collider of a dynamic body, or one in a body group, has no object of its own.
    bool InBody() const { return role == Role::Follower && !trigger; }
};

// The solid colliders of the kinematic bodies of one body group (a living ragdoll's posed
// limbs) as one Bullet object, their shapes its children at their world poses: a crowd of
// posed limbs is one broadphase entry per ragdoll, each limb re-posed inside it instead of
// being searched against the whole world for new pairs.
struct GroupRec : CompoundProxy {
    GroupRec() : CompoundProxy(ProxyKind::Group) {}
    uint32_t id = 0;
    btCollisionObject object;
    // No tree of its children: they are re-posed at every step, and the group meets only
    // triggers and dynamic bodies, against which a walk of a dozen children costs less.
    btCompoundShape compound{false, 0};
    bool inWorld = false;
    uint32_t layersApplied = 0;  // what the object entered the broadphase with
    bool moved = false;          // a child was re-posed, came or went since the last step
    bool movedThisStep = false;
    bool idle = false;           // nothing it could meet at the last step (see SyncGroups)
};

// Where a body stands with Bullet: one of these at a time.
enum class BodyState : uint8_t {
    Off,        // disabled, or not yet enabled
    Waiting,    // enabled, out of Bullet's world: entering at the next step, or kinematic with
                // no joint using it (its colliders do its part)
    Simulated,  // in Bullet's world, dynamic
    JointEnd,   // in Bullet's world as a kinematic body without shape or mass, for its joints only
    Destroyed,  // its component destroyed; forgotten at the frame's end
};

// As a collider's record: what every step's walks read first, the shapes last.
struct alignas(64) BodyRec : CompoundProxy {
    BodyRec() : CompoundProxy(ProxyKind::Body) {}
    BodyState state = BodyState::Off;
    bool Live() const {
        return state == BodyState::Waiting || state == BodyState::Simulated || state == BodyState::JointEnd;
    }
    bool InWorld() const { return state == BodyState::Simulated || state == BodyState::JointEnd; }

    // Beside the state, as they outlast its changes:
    // - the Bullet body still has a joint end's settings (kinematic flag, no mass) from its
    //   last time in the world as one, until the body turns dynamic again;
    bool kinematicInBullet = false;
    // - the shape is to be rebuilt from the colliders before the body next simulates;
    bool shapeDirty = true;
    // - for this step only: a joint end moved, so the dynamic ends of its joints wake; and a
    //   joint that can act uses the body (when `linkedAt` equals the world's `joinsResolved`).
    bool movedAsKinematic = false;
    // Kinematic with no joint using it at the last step, out of Bullet's world (a living
    // ragdoll's posed limb): the body walk passes it while the rules stay the same.
    bool waitsKinematic = false;
    Rigidbody* rigidbody = nullptr;
    std::unique_ptr<btRigidBody> body;
    uint64_t linkedAt = 0;
    int depth = 0;       // in the scene tree, so parents are moved and written first
    uint32_t group = 0;  // the rigid body's collision group, as of the last step

    // Moves asked by MovePosition and MoveRotation, taken at the next step.
    std::optional<Vector3> movePos;
    std::optional<Quaternion> moveRot;
    Vector3 kinematicVelocity{0, 0, 0};
    Vector3 kinematicAngular{0, 0, 0};

    PhysicsWorld::Impl* owner = nullptr;
    uint64_t touchedAt = 0;  // the last step it had a contact point
    // The joints whose constraint uses the body, linked through JointRec::nextOn.
    JointRec* constraints = nullptr;

    // What Bullet was last given.
    bool gravityApplied = true;
    float massApplied = -1;
    float dragApplied = -1;
    float angularDragApplied = -1;
    float sleepApplied = -1;

    // The object's pose as Bullet last had it: a difference is a move by hand.
    struct Pose {
        Vector3 position;
        Quaternion rotation;
    };
    std::optional<Pose> last;
    bool MovedSince(const Vector3& p, const Quaternion& q) const {
        return !last || p != last->position || q != last->rotation;
    }

    // The Bullet body's frame in the object's. With one solid collider the body takes that
    // collider's own shape and frame (no compound, cheaper contacts); with several, a compound
    // centred on their volume-weighted centroid. Either way the body turns about its centre of
    // mass, so a limb hanging from its joint swings like one.
    btTransform offset = btTransform::getIdentity();
    btTransform offsetInv = btTransform::getIdentity();
    uint32_t offsetVersion = 0;  // bumped when offset changes, so joint frames follow
    btTransform BodyPose(const btTransform& objectPose) const { return objectPose * offset; }
    btTransform ObjectPose() const { return body->getWorldTransform() * offsetInv; }
    // With one collider: the inputs of the last check that found it where the offset has it
    // (the body's transform, the collider's as its pose was taken, its centre), so the check
    // runs again only when one of them changed.
    struct OffsetInputs {
        uint32_t bodyVersion, colliderVersion;
        Vector3 center;
        bool operator==(const OffsetInputs&) const = default;
    };
    std::optional<OffsetInputs> offsetMatched;

    btCompoundShape compound{true, 0};  // compound-against-compound needs the tree
    btSphereShape placeholder{0.05f};  // keeps a body without solid colliders well formed
    void Wake() { body->activate(); }
};

// As the other records: what every step's walks read first, in the record's first line.
struct alignas(64) JointRec {
    bool live = false;
    bool destroyed = false;
    bool selfOff = false;  // its own body was off at the last look
    bool wanted = false;   // its constraint can act: both ends live, one of them dynamic
    // This object's body, looked up again when the topology changes.
    uint64_t topologySeen = 0;
    // Not wanted at the last look, under these rules and this connected body: it is not
    // looked at again until one of them changes.
    uint64_t rulesSeen = 0;
    const Rigidbody* connectedSeen = nullptr;
    ConfigurableJoint* joint = nullptr;
    Rigidbody* selfBody = nullptr;

    // The constraint and its two ends; it exists only while both ends are live.
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
    BodyRec* self = nullptr;
    BodyRec* connected = nullptr;  // null for a joint to the world
    std::array<JointRec*, 2> nextOn{};  // the next in its self's [0] and connected's [1] list
    uint64_t order = 0;                 // its place in the world's list of joints
    PhysicsWorld::Impl* owner = nullptr;

    // Rest pose: the joint frame in the connected object's frame (or the world's).
    bool hasRest = false;
    const Rigidbody* restFor = nullptr;
    btTransform restFrame;
    // The ends' body offsets the constraint's frames were made for.
    uint32_t selfOffsetSeen = 0;
    uint32_t connectedOffsetSeen = 0;

    // What the constraint was last given.
    bool applied = false;
    std::array<bool, 3> limitEngaged{};  // a limited rotation axis has its range in Bullet
    std::array<float, 3> stopLow{}, stopHigh{};  // the rotation axes' ranges, as Bullet measures them
    JointLimits limitsApplied;
    JointDrive driveApplied;
    int passesApplied = 0;
    Quaternion targetApplied{1, 0, 0, 0};
};

// The components keep their record behind a private pointer; only the physics sources reach it.
struct Access {
    static ColliderRec*& Rec(Collider& c) { return c.rec_; }
    static BodyRec*& Rec(Rigidbody& r) { return r.rec_; }
    static JointRec*& Rec(ConfigurableJoint& j) { return j.rec_; }
    static PhysicsWorld::Impl& Of(PhysicsWorld& w) { return *w.impl_; }
};

inline btVector3 ToBt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
inline Vector3 FromBt(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }

inline const ProxyBase* ProxyOf(const btCollisionObject* o) { return static_cast<const ProxyBase*>(o->getUserPointer()); }

// The broadphase asks the filter for every pair of entries whose boxes overlap each time one
// of them moves out of its fattened box, so most of what it asks (a fighter's limbs against
// each other and the ground) is answered from bits kept in the entries themselves: each entry's
// group is its layers (31 folded into 30), a collider of its own that is solid adds kSolid to
// its group and leaves it out of its mask (two of them never touch), and its mask is the
// layers its own meet. Only pairs the bits let through reach the full rules.
constexpr int kSolid = static_cast<int>(1u << 31);
constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
inline int LayerBits(uint32_t layers) { return static_cast<int>((layers & 0x7FFFFFFFu) | ((layers >> 1) & (1u << 30))); }
// The layers any of `layers` meets.
inline uint32_t MeetMask(const uint32_t* collideMask, uint32_t layers) {
    uint32_t meet = 0;
    for (uint32_t m = layers; m; m &= m - 1) meet |= collideMask[std::countr_zero(m)];
    return meet;
}
inline int MeetBits(const uint32_t* collideMask, uint32_t layers) { return LayerBits(MeetMask(collideMask, layers)); }

// Drops the points held by an algorithm's manifolds, as its own test drops them once the two
// shapes part (for a pair whose test is skipped).
inline void DropPoints(btCollisionAlgorithm& algorithm) {
    static btManifoldArray manifolds;  // grows to the largest compound pair's count once
    manifolds.resizeNoInitialize(0);
    algorithm.getAllContactManifolds(manifolds);
    for (int i = 0; i < manifolds.size(); ++i)
        if (manifolds[i]->getNumContacts() > 0) manifolds[i]->clearManifold();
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

}  // namespace phys

namespace phys {

// Bullet's solver and world grow their per-step scratch to each new peak of bodies, joint
// rows and contact points, some by exactly what is missing, so a growing battle allocated in
// the middle of steps. Reserve makes room ahead for what the world holds, with headroom.
class PresizedSolver : public btSequentialImpulseConstraintSolver {
public:
    // A sleeping body that an awake one touches without striking it (see ContactIslands) is
    // held where it lies: the awake body meets it as a fixed one, so it neither gives way nor
    // moves, and it keeps its sleep.
    void convertContacts(btPersistentManifold** manifolds, int count, const btContactSolverInfo& info) override;
    static constexpr int kRowsPerJoint = 12;  // a six-axis joint's limits, motors and springs at most
    static constexpr int kPointsPerManifold = 4;
    void Reserve(int bodies, int joints, int manifolds) {
        m_tmpSolverBodyPool.reserve(bodies + 1);
        m_tmpConstraintSizesPool.reserve(joints);
        m_tmpSolverNonContactConstraintPool.reserve(joints * kRowsPerJoint);
        m_orderNonContactConstraintPool.reserve(joints * kRowsPerJoint);
        const int points = manifolds * kPointsPerManifold;
        m_tmpSolverContactConstraintPool.reserve(points);
        m_tmpSolverContactFrictionConstraintPool.reserve(points);
        m_orderTmpConstraintPool.reserve(points);
        m_orderFrictionConstraintPool.reserve(points);
        held_.reserve(static_cast<size_t>(bodies));
    }

private:
    std::vector<btCollisionObject*> held_;
};

// Bullet joins into one island every pair of bodies whose boxes overlap, and an island sleeps
// only when all of it is still, so in a crowd one moving body keeps every body near it awake
// and a battlefield of the fallen never sleeps. Here bodies share an island only when they
// touch (a contact point) or are joined, and a sleeping island is held where it lies: an awake
// body that rests on it or leans against it meets it as a body that stays put, and only one
// that strikes it (comes at it faster than kStrikeSpeed) wakes it. Colliders of their own
// (static and kinematic) join no island; one that moved into this step wakes the sleeping
// bodies it touches, and only those.
class ContactIslands : public btSimulationIslandManager {
public:
    static constexpr float kStrikeSpeed = 0.5f;  // m/s, at the contact point
    void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override;
    void storeIslandActivationState(btCollisionWorld* world) override;

private:
    std::vector<uint8_t> awake_;  // per union root: the island has a body that is not asleep
};

// The contact test of a capsule against a box: none while the capsule is clearly away from the
// box in the box's own frame, else Bullet's own (see PhysicsCapsuleBox.cpp). For the pair in
// either order.
std::unique_ptr<btCollisionAlgorithmCreateFunc> CapsuleBoxTest(btCollisionConfiguration& config, bool boxFirst);

// Hands each island's bodies, contacts and joints to the solver, gathering small islands into
// batches, as Bullet's own pass does; but where Bullet looks for an island's joints by a walk
// of all the joints for every island (with 40 fallen bodies in 40 islands, a thirtieth of a
// massacre's step), the islands come in the order the joints are sorted in, so one cursor
// walks the joints once.
class IslandSolver : public btSimulationIslandManager::IslandCallback {
public:
    void Setup(btContactSolverInfo& info, btConstraintSolver* solver, btTypedConstraint** sorted, int count,
               btDispatcher* dispatcher, btIDebugDraw* draw);
    void processIsland(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds,
                       int islandId) override;
    void Flush();  // solves the batch gathered so far
    void Reserve(int bodies, int joints, int manifolds) {
        bodies_.reserve(bodies);
        joints_.reserve(joints);
        manifolds_.reserve(manifolds);
    }

private:
    btContactSolverInfo* info_ = nullptr;
    btConstraintSolver* solver_ = nullptr;
    btDispatcher* dispatcher_ = nullptr;
    btIDebugDraw* draw_ = nullptr;
    btTypedConstraint** sorted_ = nullptr;
    int count_ = 0;
    int cursor_ = 0;      // the first joint of an island not handed over yet
    int lastIsland_ = 0;  // to start again should the islands ever come out of order
    btAlignedObjectArray<btCollisionObject*> bodies_;
    btAlignedObjectArray<btTypedConstraint*> joints_;
    btAlignedObjectArray<btPersistentManifold*> manifolds_;
};

class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    DynamicsWorld(btDispatcher* d, btBroadphaseInterface* b, btConstraintSolver* s, btCollisionConfiguration* c)
        : btDiscreteDynamicsWorld(d, b, s, c) {
        m_islandManager->~btSimulationIslandManager();
        btAlignedFree(m_islandManager);
        m_islandManager = &islands_;
        m_ownsIslandManager = false;
    }
    void Reserve(int bodies, int joints, int manifolds) {
        m_sortedConstraints.reserve(joints);
        islandSolver_.Reserve(bodies, joints, manifolds);
    }
    void solveConstraints(btContactSolverInfo& info) override;

protected:
    void predictUnconstraintMotion(btScalar dt) override;
    void createPredictiveContacts(btScalar dt) override;

private:
    ContactIslands islands_;
    IslandSolver islandSolver_;
};

}  // namespace phys

struct PhysicsWorld::Impl {
    explicit Impl(World& w);
    ~Impl();

    World& world;
    // Pools of contact manifolds and pair algorithms, one each per overlapping pair: a battle of
    // 135 ragdolls has about 6,000 (Bullet's default 4,096 overflows onto the heap every step).
    static btDefaultCollisionConstructionInfo PoolSizes() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 8192;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 8192;
        return info;
    }
    btDefaultCollisionConfiguration config{PoolSizes()};
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btCollisionAlgorithmCreateFunc> capsuleBox, boxCapsule;
    btDbvtBroadphase broadphase;
    phys::PresizedSolver solver;
    std::unique_ptr<phys::DynamicsWorld> dynamics;
    // What the solver has room for; grown to twice what the world holds when it outgrows it.
    int reservedBodies = 0, reservedJoints = 0, reservedManifolds = 0;
    void ReserveSolver();
    std::unique_ptr<btOverlapFilterCallback> filter;

    uint32_t collideMask[32];  // bit b of collideMask[a]: layers a and b touch
    // The layers holding a trigger or a dynamic body's collider at this step: all a body
    // group can meet.
    uint32_t partnerLayers = 0;
    bool refilterAll = false;
    uint64_t topology = 1;     // bumped when a rigid body is made or freed (see ReattachUnder)
    uint64_t jointsMade = 0;
    // What decides a collider's role beside its own record: bumped when a body changes kind, a
    // collider turns trigger or back, or a joint starts or stops using a body. With the world's
    // hierarchy and layer versions it tells the collider and body walks that nothing changed;
    // with the count of bodies switched on or off, the joint walk.
    uint64_t rulesVersion = 1;
    uint64_t bodiesSwitched = 0;
    uint64_t JointRules() const { return rulesVersion + bodiesSwitched; }
    uint64_t bodyRulesSeen = 0;  // at the last body walk
    struct RolesSeen {
        uint64_t hierarchy, layers, rules;
        bool operator==(const RolesSeen&) const = default;
    };
    std::optional<RolesSeen> rolesSeen;
    uint64_t joinsResolved = 0;  // ResolveJoints runs so far: a body linked in the last one has it
    uint64_t steps = 0;        // physics steps taken
    uint32_t nextId = 1;
    btVector3 gravity{0, -9.81f, 0};
    float lastDt = 0.02f;

    std::vector<std::unique_ptr<phys::ColliderRec>> colliders;
    std::vector<Collider*> bodyColliders;  // scratch of ForEachColliderOf, as long as the collider list
    std::vector<std::unique_ptr<phys::BodyRec>> bodies;
    std::vector<std::unique_ptr<phys::GroupRec>> groups;
    std::vector<phys::BodyRec*> bodyOrder;  // parents before children
    uint64_t depthsSeen = 0;                // the scene tree's version the bodies' depths are for
    std::vector<std::unique_ptr<phys::JointRec>> joints;
    bool anyDestroyed = false;

    // Trigger contacts. A pair is keyed by the two ids, low one first.
    enum class Event : uint8_t { Begin, Stay, End };
    struct Pair {
        uint64_t key;
        phys::ColliderRec* a;
        phys::ColliderRec* b;
        bool begun;
    };
    struct PendingEvent {
        Event kind;
        uint64_t key;
        phys::ColliderRec* a;
        phys::ColliderRec* b;
    };
    std::vector<Pair> pairs;    // touching as of the last dispatch, sorted by key
    std::vector<Pair> current;  // touching after the last simulation
    std::vector<Pair> next;
    std::vector<Pair> endedScratch;  // the contacts a collider switched off ends
    std::vector<PendingEvent> events;
    bool haveCurrent = false;

    bool LayersCollide(int a, int b) const { return (collideMask[a & 31] >> (b & 31)) & 1u; }
    bool ShouldPair(const btCollisionObject* a, const btCollisionObject* b) const;

    phys::ColliderRec& ColliderRecOf(Collider& c);
    phys::BodyRec& BodyRecOf(Rigidbody& r);

    void ColliderEnabled(phys::ColliderRec& r);
    void ColliderDisabled(phys::ColliderRec& r);
    void BodyEnabled(phys::BodyRec& b);
    void BodyDisabled(phys::BodyRec& b);
    void FreeCollider(phys::ColliderRec* r);
    void FreeBody(phys::BodyRec* b);

    phys::JointRec& JointRecOf(ConfigurableJoint& j);
    void JointDisabled(phys::JointRec& j);
    void FreeJoint(phys::JointRec* j);
    void DropConstraint(phys::JointRec& j);
    void DetachJointsOf(phys::BodyRec& b);
    // Before the bodies sync: which joints can act this step, and which bodies they need.
    void ResolveJoints();
    // After it: builds, adds and updates their constraints.
    void SyncJoints();
    void OrderBodies();

    // Brings every collider's Bullet object up to date with the scene.
    void SyncColliders(bool forStep);
    // Takes a collider's world pose from its transform if that moved; true when it did.
    bool TakePose(phys::ColliderRec& r);
    void SyncBodies();
    void ApplyKinematicMoves(float dt);
    void WriteBackBodies();
    void GatherContacts();
    // Before a query: a dynamic body moved by hand since the last step is re-posed in Bullet.
    void SyncMovedBodiesForQuery();

    // `wake`: the layers of the sleeping bodies around it to wake, those that may have rested
    // on it (all of them by default, none when it only changes hands).
    void RemoveFromWorld(phys::ColliderRec& r, uint32_t wake = phys::kAllLayers);
    void AddToWorld(phys::ColliderRec& r);
    void MarkBodyDirty(phys::BodyRec& b);
    void ReattachUnder(phys::BodyRec& b);
    void RebuildBody(phys::BodyRec& b, const btTransform& objectPose);
    void UpdateBodyMaterial(phys::BodyRec& b);
    void RemoveBodyFromWorld(phys::BodyRec& b, bool wake = true);
    void ApplySleep(phys::BodyRec& b, bool entering);
    // Wakes the sleeping bodies with a collider on one of `layers` whose boxes reach into an
    // object's box (or the box given): it is about to go, and whatever rests on it must fall.
    void WakeAround(const btCollisionObject& o, uint32_t layers = phys::kAllLayers);
    void WakeAround(const btDbvtVolume& box, const btCollisionObject* self, uint32_t layers = phys::kAllLayers);
    // A grouped collider joins or leaves its group's object (SyncGroups brings the object up
    // to date).
    void JoinGroup(phys::ColliderRec& r, uint32_t id);
    void LeaveGroup(phys::ColliderRec& r, uint32_t wake);
    void SyncGroups(bool forStep);
    // A grouped collider's new pose into its group's compound.
    static void RePoseInGroup(phys::ColliderRec& r) {
        r.group->compound.updateChildTransform(r.childIndex, r.pose, false);
        r.group->moved = true;
    }
    // Makes and drops the pairs of a body in the world whose rules changed in place (a joint
    // let go), against what its box reaches.
    void RefilterPairsOf(phys::BodyRec& b);
    // A joint made between two bodies: the pairs between them leave the cache, nothing else.
    void UnpairJoined(phys::BodyRec& a, phys::BodyRec& b);
    // Calls `f` with the record of every collider attached to the body: those on its object and
    // the objects under it, in the scene's order.
    template <class F>
    void ForEachColliderOf(phys::BodyRec& b, F&& f) {
        bodyColliders.clear();
        b.rigidbody->object().GetComponentsInChildren(bodyColliders);
        for (Collider* c : bodyColliders)
            if (phys::ColliderRec* r = phys::Access::Rec(*c); r && r->body == &b) f(*r);
    }
    // Bullet's broadphase moves an object whose box went unrefreshed for two steps into its
    // tree of still objects, and back once it moves, allocating tree nodes both ways. An
    // object that may move again (kinematic, or a body asleep) is kept in the moving tree by
    // handing its box back unchanged, which costs no pair search.
    void KeepInMovingSet(btCollisionObject& o) {
        btBroadphaseProxy* h = o.getBroadphaseHandle();
        broadphase.setAabb(h, h->m_aabbMin, h->m_aabbMax, dispatcher.get());
    }

    void Deliver(Event kind, phys::ColliderRec* a, phys::ColliderRec* b);
    Pair* FindPair(uint64_t key);
};

}  // namespace engine
