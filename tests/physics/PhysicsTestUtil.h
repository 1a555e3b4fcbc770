/*
 * Builds simple sphere and box objects, makes bodies kinematic, steps a world and compares vectors
 * for the physics tests. The builders return references to what they add, so a test can go on
 * configuring it.
 */
#pragma once
// Small scene builders shared by the physics tests.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace phys_test {

using namespace engine;

// Counts contact hooks and remembers who the other side was.
class ContactLog : public Component {
public:
    int begins = 0, stays = 0, ends = 0;
    std::vector<std::string> order;  // "begin:Other", ...
    // Optional callbacks, run after the count and, for a begin, after the name is recorded. An
    // empty one is skipped.
    std::function<void(Collider&)> onBegin, onStay;
    void OnContactBegin(Collider& o) override {
        ++begins;
        order.push_back("begin:" + o.object().Name());
        if (onBegin) onBegin(o);
    }
    void OnContactStay(Collider& o) override {
        ++stays;
        if (onStay) onStay(o);
    }
    void OnContactEnd(Collider& o) override {
        ++ends;
        order.push_back("end:" + o.object().Name());
    }
};

inline SceneObject& MakeSphere(World& w, const std::string& name, Vector3 pos, float radius = 0.5f,
                               bool trigger = false, int layer = 0) {
    SceneObject& o = w.CreateObject(name);
    o.SetLayer(layer);
    o.transform().SetPosition(pos);
    auto& c = o.AddComponent<SphereCollider>();
    c.radius = radius;
    c.SetTrigger(trigger);
    return o;
}

inline SceneObject& MakeBox(World& w, const std::string& name, Vector3 pos, Vector3 size, bool trigger = false,
                            int layer = 0) {
    SceneObject& o = w.CreateObject(name);
    o.SetLayer(layer);
    o.transform().SetPosition(pos);
    auto& c = o.AddComponent<BoxCollider>();
    c.size = size;
    c.SetTrigger(trigger);
    return o;
}

// Adds a new Rigidbody, so the object should not have been given one already.
inline Rigidbody& MakeKinematic(SceneObject& o) {
    auto& rb = o.AddComponent<Rigidbody>();
    rb.SetKinematic(true);
    return rb;
}

// The tolerance holds for each axis by itself, so the distance between the points may reach about
// 1.7 times tol.
inline void ExpectNear(const Vector3& got, const Vector3& want, float tol) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

// One physics step per frame.
inline void Steps(World& w, int n) {
    // The step is fixed at 0.02 s, so 50 steps are one second; n = 0 does nothing.
    for (int i = 0; i < n; ++i) w.Step(0.02f);
}

}  // namespace phys_test
