// Rigid bodies in step with the scene: their records, shapes, mass and material, kinematic
// moves before the step and the write-back of simulated poses after it, parents first.

#include <algorithm>
#include <cmath>

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/physics/internal/PhysicsImpl.h"

namespace engine {

using phys::Access;
using phys::BodyRec;
using phys::BodyState;
using phys::ColliderRec;
using phys::FromBt;
using phys::JointRec;
using phys::LayerBits;
using phys::MeetBits;
using phys::ProxyBase;
using phys::Role;
using phys::ToBt;
using phys::kSolid;

namespace {

bool NearlySame(const btTransform& a, const btTransform& b, float eps = 1e-6f) {
    if ((a.getOrigin() - b.getOrigin()).length2() > eps * eps) return false;
    for (int i = 0; i < 3; ++i)
        if ((a.getBasis()[i] - b.getBasis()[i]).length2() > eps * eps) return false;
    return true;
}

}  // namespace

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
    // No gyroscopic torque: the bodies here are limbs and weapons turning under drag, where it
    // does not show (the dead's joint gaps and resting spread stay as they were), and working
    // it out was a fiftieth of the largest battle's frame.
    rec->body->setFlags(rec->body->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
    rec->massApplied = m;
    Access::Rec(r) = rec.get();
    bodies.push_back(std::move(rec));
    bodyOrder.clear();
    return *bodies.back();
}

void PhysicsWorld::Impl::BodyEnabled(BodyRec& b) {
    if (b.state == BodyState::Off) b.state = BodyState::Waiting;
    b.last.reset();
    ReattachUnder(b);
    ++bodiesSwitched;
}

void PhysicsWorld::Impl::BodyDisabled(BodyRec& b) {
    if (!b.Live()) return;
    DetachJointsOf(b);
    RemoveBodyFromWorld(b);
    b.state = BodyState::Off;
    ReattachUnder(b);
    ++bodiesSwitched;
}

// A collider belongs to the nearest enabled body up its parents, and a joint uses the body on
// its own object, so a body switched on or off changes that only for the colliders and joints
// at and under its object: those look theirs up again at the next step, the rest keep theirs.
void PhysicsWorld::Impl::ReattachUnder(BodyRec& b) {
    auto visit = [](auto& self, const SceneObject& o) -> void {
        for (const auto& c : o.Components()) {
            if (auto* collider = dynamic_cast<Collider*>(c.get())) {
                if (ColliderRec* r = Access::Rec(*collider)) r->topologySeen = 0;
            } else if (auto* joint = dynamic_cast<ConfigurableJoint*>(c.get())) {
                if (JointRec* r = Access::Rec(*joint)) r->topologySeen = 0;
            }
        }
        for (const SceneObject* child : o.Children()) self(self, *child);
    };
    visit(visit, b.rigidbody->object());
}

void PhysicsWorld::Impl::FreeBody(BodyRec* b) {
    DetachJointsOf(*b);
    RemoveBodyFromWorld(*b);
    bodyOrder.clear();
    for (auto& c : colliders)
        if (c->body == b) {
            if (c->group) LeaveGroup(*c, phys::kAllLayers);
            c->body = nullptr;
            c->childIndex = -1;
            c->topologySeen = 0;
        }
    ++topology;
    if (b->rigidbody && Access::Rec(*b->rigidbody) == b) Access::Rec(*b->rigidbody) = nullptr;
    bodies.erase(std::find_if(bodies.begin(), bodies.end(), [&](auto& p) { return p.get() == b; }));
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
    if (!b.InWorld()) return;
    // What rests on it must fall: the sleepers it can touch.
    if (wake && b.state != BodyState::JointEnd) WakeAround(*b.body, phys::MeetMask(collideMask, b.layers));
    dynamics->removeRigidBody(b.body.get());
    b.state = BodyState::Waiting;
}

namespace {

// A solid collider's frame in its body's object's frame: exact for a collider on the body's
// own object, from the world poses for one further down (`objectPose` gives the object's, and
// is asked only then).
template <class ObjectPose>
btTransform ChildOffset(const ColliderRec& r, const BodyRec& b, const ObjectPose& objectPose) {
    if (&r.collider->object() == &b.rigidbody->object())
        return btTransform(btQuaternion::getIdentity(), ToBt(r.collider->center * r.collider->transform().LossyScale()));
    return objectPose().inverse() * r.pose;
}

}  // namespace

void PhysicsWorld::Impl::RebuildBody(BodyRec& b, const btTransform& objectPose) {
    while (b.compound.getNumChildShapes() > 0) b.compound.removeChildShapeByIndex(b.compound.getNumChildShapes() - 1);
    b.children.clear();
    b.layers = 0;
    const btTransform inv = objectPose.inverse();
    // The solid colliders are taken in the order they were made, as the world lists them, so
    // the compound's children keep it.
    ForEachColliderOf(b, [&](ColliderRec& r) {
        if (r.live && r.inWorld && r.role == Role::Follower && !r.trigger) b.children.push_back(&r);
    });
    std::sort(b.children.begin(), b.children.end(), [](const ColliderRec* x, const ColliderRec* y) { return x->id < y->id; });
    for (const ColliderRec* c : b.children) b.layers |= 1u << c->layer;
    btTransform offset = btTransform::getIdentity();
    b.single = b.children.size() == 1;
    if (b.single) {
        ColliderRec& r = *b.children[0];
        offset = ChildOffset(r, b, [&]() -> const btTransform& { return objectPose; });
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
    b.offsetMatched.reset();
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
    const bool sameRules = bodyRulesSeen == rulesVersion;
    bodyRulesSeen = rulesVersion;
    for (auto& up : bodies) {
        BodyRec& b = *up;
        b.movedAsKinematic = false;
        if (sameRules && b.waitsKinematic && b.state == BodyState::Waiting) continue;
        b.waitsKinematic = false;
        const bool present = b.Live();
        if (present) b.group = b.rigidbody->collisionGroup;
        const bool kinematic = present && b.rigidbody->IsKinematic();
        if (b.kinematicInBullet != kinematic) {
            // A change of kind leaves the world and enters again; the colliders stay solid
            // where they are (in the body, or as colliders of their own), so nothing is woken.
            RemoveBodyFromWorld(b, false);
            if (b.kinematicInBullet) {
                b.body->setCollisionFlags(b.body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
                b.massApplied = -1;  // mass and inertia come back
                b.kinematicInBullet = false;
            }
        }
        if (!present || (kinematic && b.linkedAt != joinsResolved)) {
            RemoveBodyFromWorld(b, !present);
            b.waitsKinematic = present;
            continue;
        }
        Transform& t = b.rigidbody->transform();
        Vector3 p = t.Position();
        Quaternion q = t.Rotation();
        bool moved = b.MovedSince(p, q);
        // The object's and the body's poses are worked out only where they are used: in a
        // battle most bodies lie asleep where they were, their one collider unmoved on them.
        std::optional<btTransform> objectPoseSeen, poseSeen;
        auto objectPose = [&]() -> const btTransform& {
            if (!objectPoseSeen) objectPoseSeen.emplace(ToBt(q), ToBt(p));
            return *objectPoseSeen;
        };
        auto bodyPose = [&]() -> const btTransform& {  // only once the body's offset is settled
            if (!poseSeen) poseSeen.emplace(b.BodyPose(objectPose()));
            return *poseSeen;
        };
        if (!kinematic && !b.shapeDirty && b.single) {
            const ColliderRec& c = *b.children[0];
            const BodyRec::OffsetInputs inputs{t.Version(), c.versionSeen, c.centerSeen};
            if (b.offsetMatched != inputs) {
                if (NearlySame(ChildOffset(c, b, objectPose), b.offset, 1e-5f)) {
                    b.offsetMatched = inputs;
                } else {
                    RemoveBodyFromWorld(b);  // its collider moved against it (animation, a hand edit)
                    b.shapeDirty = true;
                }
            }
        }
        if (!kinematic && b.shapeDirty) {
            RebuildBody(b, objectPose());
            moved = true;  // the centre of mass may have moved
        }
        if (kinematic) {
            // A joint's kinematic end: no shape and no mass, seen at rest in its current pose,
            // as the limbs under it are carried along with it by the scene tree.
            if (moved || !b.InWorld()) {
                const btTransform& pose = bodyPose();
                b.body->setWorldTransform(pose);
                b.body->setInterpolationWorldTransform(pose);
                b.body->setLinearVelocity(btVector3(0, 0, 0));
                b.body->setAngularVelocity(btVector3(0, 0, 0));
                b.last = BodyRec::Pose{p, q};
                b.movedAsKinematic = true;
            }
            if (!b.InWorld()) {
                b.body->setCollisionFlags(b.body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
                b.body->setMassProps(0, btVector3(0, 0, 0));
                b.body->updateInertiaTensor();  // the solver turns it otherwise
                b.kinematicInBullet = true;
                dynamics->addRigidBody(b.body.get(), 0, 0);  // meets nothing
                b.body->forceActivationState(DISABLE_DEACTIVATION);
                b.state = BodyState::JointEnd;
            }
            continue;
        }
        if (moved || !b.InWorld()) {
            const btTransform& pose = bodyPose();
            b.body->setWorldTransform(pose);
            b.body->setInterpolationWorldTransform(pose);
            b.body->activate();
            b.last = BodyRec::Pose{p, q};
        }
        UpdateBodyMaterial(b);
        if (b.InWorld() && !b.body->isActive()) KeepInMovingSet(*b.body);
        if (!b.InWorld()) {
            dynamics->addRigidBody(b.body.get(), LayerBits(b.layers), MeetBits(collideMask, b.layers) | kSolid);
            ApplySleep(b, true);
            b.state = BodyState::Simulated;
            if (!b.gravityApplied) b.body->setGravity(btVector3(0, 0, 0));
        }
        // Children moved against the body (animation, hand edits) move inside the compound.
        if (b.single) continue;
        bool changed = false;
        const btTransform inv = bodyPose().inverse();
        for (ColliderRec* c : b.children) {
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

void PhysicsWorld::Impl::OrderBodies() {
    const bool fresh = bodyOrder.size() != bodies.size();
    if (fresh) {
        bodyOrder.clear();
        for (auto& b : bodies) bodyOrder.push_back(b.get());
    }
    // The bodies' depths change only with the scene tree's shape.
    if (!fresh && depthsSeen == world.HierarchyVersion()) return;
    depthsSeen = world.HierarchyVersion();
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
        if (!b.Live()) continue;
        if (!b.movePos && !b.moveRot) {
            // Unmoved: a kinematic body is at rest this step (a dynamic one never reads these,
            // and turning kinematic starts them at rest).
            b.kinematicVelocity = b.kinematicAngular = Vector3(0);
            continue;
        }
        Transform& t = b.rigidbody->transform();
        bool kinematic = b.rigidbody->IsKinematic();
        if (kinematic) {
            b.kinematicVelocity = Vector3(0);
            b.kinematicAngular = Vector3(0);
        }
        if (b.movePos) {
            if (kinematic && dt > 0) b.kinematicVelocity = (*b.movePos - t.Position()) / dt;
            t.SetPosition(*b.movePos);
        }
        if (b.moveRot) {
            if (kinematic && dt > 0) {
                Quaternion d = *b.moveRot * glm::inverse(t.Rotation());
                if (d.w < 0) d = -d;
                float s = std::sqrt(std::max(0.0f, 1 - d.w * d.w));
                if (s > 1e-6f) b.kinematicAngular = Vector3(d.x, d.y, d.z) / s * (2 * std::acos(std::min(d.w, 1.0f)) / dt);
            }
            t.SetRotation(*b.moveRot);
        }
        b.movePos.reset();
        b.moveRot.reset();
    }
}

void PhysicsWorld::Impl::WriteBackBodies() {
    // Parents first, so a child's local pose is worked out against its parent's new pose.
    for (BodyRec* bp : bodyOrder) {
        BodyRec& b = *bp;
        // A sleeping body was not moved by the step; its transform still holds its pose.
        if (b.state != BodyState::Simulated || !b.body->isActive()) continue;
        const btTransform wt = b.ObjectPose();
        Transform& t = b.rigidbody->transform();
        t.SetPosition(FromBt(wt.getOrigin()));
        t.SetRotation(FromBt(wt.getRotation()));
        // Read back what the transform holds, so only a hand move differs next step.
        b.last = BodyRec::Pose{t.Position(), t.Rotation()};
    }
}

}  // namespace engine
