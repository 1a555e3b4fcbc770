// Colliders in step with the scene: each enabled collider's shape, pose, layer and role in
// Bullet's world (an object of its own, a shape in its body, or a child of its group's object).

#include <algorithm>
#include <cmath>

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/physics/internal/PhysicsImpl.h"

namespace engine {

using phys::Access;
using phys::BodyRec;
using phys::ColliderRec;
using phys::GroupRec;
using phys::LayerBits;
using phys::MeetBits;
using phys::MeetMask;
using phys::ProxyBase;
using phys::Role;
using phys::ToBt;
using phys::kSolid;

namespace {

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

}  // namespace

ColliderRec& PhysicsWorld::Impl::ColliderRecOf(Collider& c) {
    if (ColliderRec* rec = Access::Rec(c)) return *rec;
    auto rec = std::make_unique<ColliderRec>();
    rec->owner = this;
    rec->collider = &c;
    rec->id = nextId++;
    rec->object.setUserPointer(static_cast<ProxyBase*>(rec.get()));
    Access::Rec(c) = rec.get();
    colliders.push_back(std::move(rec));
    bodyColliders.reserve(colliders.capacity());  // a body's rebuild then finds room for all of its own
    return *colliders.back();
}

void PhysicsWorld::Impl::ColliderEnabled(ColliderRec& r) {
    r.live = true;
    r.topologySeen = 0;  // find the attached body again
}

void PhysicsWorld::Impl::ColliderDisabled(ColliderRec& r) {
    if (!r.live) return;
    r.live = false;
    ++r.epoch;
    if (r.inWorld) RemoveFromWorld(r);
    // Its contacts end now, while both colliders' memory is certainly there. The list's room is
    // the world's, borrowed: a hook below that switches another collider off gets its own.
    std::vector<Pair> ended;
    ended.swap(endedScratch);
    auto it = std::remove_if(pairs.begin(), pairs.end(), [&](const Pair& p) {
        if (p.a != &r && p.b != &r) return false;
        if (p.begun) ended.push_back(p);
        return true;
    });
    pairs.erase(it, pairs.end());
    for (const Pair& p : ended) Deliver(Event::End, p.a, p.b);
    ended.clear();
    if (ended.capacity() > endedScratch.capacity()) endedScratch.swap(ended);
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

void PhysicsWorld::Impl::RemoveFromWorld(ColliderRec& r, uint32_t wake) {
    if (r.ownObject) {
        if (wake && !r.trigger) WakeAround(r.object, wake);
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
    r.boxStale = false;  // added with its box where it is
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

void PhysicsWorld::Impl::LeaveGroup(ColliderRec& r, uint32_t wake) {
    GroupRec& g = *r.group;
    if (wake) {
        btVector3 lo, hi;
        r.shape->getAabb(r.pose, lo, hi);
        WakeAround(btDbvtVolume::FromMM(lo, hi), &g.object, wake);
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
        if (g.children.empty()) {
            g.idle = false;
            continue;
        }
        const bool wasIdle = g.idle;
        g.idle = forStep && g.inWorld && !(MeetMask(collideMask, g.layers) & partnerLayers);
        if (g.idle) {
            // Nothing it could meet is there (the living's limbs in a battle meet only the
            // ground): its box in the broadphase waits for a query, or for a partner to come.
            g.movedThisStep = false;
            KeepInMovingSet(g.object);
            continue;
        }
        if (wasIdle && forStep)  // its colliders waited in this step's walk
            for (ColliderRec* c : g.children)
                if (TakePose(*c)) RePoseInGroup(*c);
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

bool PhysicsWorld::Impl::TakePose(ColliderRec& r) {
    // Re-posed only when the transform (or a parent) moved, or the centre changed.
    const Collider& c = *r.collider;
    const Transform& t = c.transform();
    const uint32_t version = t.Version();
    if (r.hasPose && version == r.versionSeen && c.center == r.centerSeen) return false;
    const Vector3 pos = t.TransformPoint(c.center);
    r.pose = btTransform(ToBt(t.Rotation()), ToBt(pos));
    r.versionSeen = version;
    r.centerSeen = c.center;
    r.hasPose = true;
    r.object.setWorldTransform(r.pose);
    r.object.setInterpolationWorldTransform(r.pose);
    r.movedSinceStep = true;
    return true;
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
    partnerLayers = 0;
    // Nothing that decides a collider's role changed anywhere since the last step (no object
    // moved to another parent or layer, no body changed kind, no joint took up or let go of a
    // body): a collider waiting in an idle group waits on without a look at its components.
    const RolesSeen roles{world.HierarchyVersion(), world.LayerVersion(), rulesVersion};
    const bool sameRoles = forStep && rolesSeen == roles;
    if (forStep) rolesSeen = roles;
    for (auto& up : colliders) {
        ColliderRec& r = *up;
        if (!r.live) continue;
        if (sameRoles && r.role == Role::Grouped && r.inWorld && r.group->idle && r.topologySeen == topology) continue;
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
                    : !trigger && group && body->linkedAt != joinsResolved ? Role::Grouped
                                                         : Role::Kinematic;

        int layer = obj.Layer() & 31;
        if (trigger || role == Role::Follower) partnerLayers |= 1u << layer;
        // A posed collider staying in a group that had nothing to meet at the last step waits,
        // pose and shape alike (a living ragdoll's limbs in a battle: their transforms are not
        // even worked out headless); SyncGroups re-poses the group's colliders should a partner
        // come, and a query takes the whole walk.
        if (forStep && r.role == Role::Grouped && role == Role::Grouped && r.inWorld && r.group->idle &&
            body == r.body && layer == r.layer && r.group->id == group)
            continue;

        Transform& t = obj.transform();
        phys::ShapeParams params = ParamsOf(c, t.LossyScale());

        bool rebuild = !r.shape || !(params == r.params);
        bool poseChanged = TakePose(r);
        if (!r.inWorld || rebuild || trigger != r.trigger || layer != r.layer || role != r.role || body != r.body ||
            (r.group && r.group->id != group)) {
            // The pair cache filters only when a pair appears, so any change of the rules
            // means leaving and entering the broadphase again. Only a collider that may no
            // longer hold up what rests on it wakes its surroundings: one that is now a trigger
            // or of another shape wakes all of them, one on another layer those on the layers
            // its old one met and its new one does not; one that only changes hands (its body
            // appears, goes or changes kind) stays solid where it is.
            const uint32_t wake = rebuild || trigger   ? phys::kAllLayers
                                  : layer != r.layer ? collideMask[r.layer] & ~collideMask[layer]
                                                     : 0u;
            if (r.inWorld) RemoveFromWorld(r, wake);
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
            // On a layer that meets none (a weapon in hand) it pairs with nothing, so its box in
            // the broadphase is brought up to date only for a query, not at every step.
            r.boxStale = forStep && !collideMask[layer];
            if (!r.boxStale) dynamics->updateSingleAabb(&r.object);
        } else if (!forStep && r.boxStale && r.ownObject) {
            dynamics->updateSingleAabb(&r.object);
            r.boxStale = false;
        } else if (poseChanged && r.group) {
            RePoseInGroup(r);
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

}  // namespace engine
