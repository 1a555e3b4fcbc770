#pragma once
// A joint between the rigid body on this object (the limb) and `connectedBody` (its parent
// limb), or the world when that is empty. Its frame sits at `anchor` on this body, along this
// body's axes; at the first step both bodies are live it records their relative pose as the
// rest pose. Limits and the drive's target are relative to that rest pose.
//
// The two joined bodies never collide with each other. Disabling or destroying the joint or
// either body takes the constraint out at once; it comes back when all three are live again.
// With both bodies kinematic the joint waits, so a whole ragdoll can switch kind together.
//
// Every field is read at each step and only what changed reaches the simulation, so setting
// the drive or the target every frame is cheap and allocates nothing.
#include <array>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class Rigidbody;
namespace phys {
struct JointRec;
struct Access;
}

enum class JointMotion : uint8_t { Locked, Limited, Free };

struct JointLimits {
    // Per axis x, y, z of the joint frame.
    std::array<JointMotion, 3> linearMotion{JointMotion::Locked, JointMotion::Locked, JointMotion::Locked};
    Vector3 linearLimit{0, 0, 0};  // a Limited axis moves within -limit..limit
    std::array<JointMotion, 3> angularMotion{JointMotion::Free, JointMotion::Free, JointMotion::Free};
    // Degrees, applied as x, then y, then z. The y range is at most -90..90.
    Vector3 angularLow{0, 0, 0};
    Vector3 angularHigh{0, 0, 0};
    // A limited rotation axis takes its stops only while the limb is near one: a third of the
    // solver's work for a limp limb, which then swings freely up to a stop (by default a stop
    // also slows the limb's turn toward it from afar, as the solver closes a share of the gap
    // each step).
    bool nearStopsOnly = false;
    bool operator==(const JointLimits&) const = default;
};

// A spring on every free or limited rotation axis toward the target rotation. Strength 0
// leaves the limb limp.
struct JointDrive {
    float strength = 0;  // torque per radian away from the target
    float damping = 0;   // torque per radian per second
    bool operator==(const JointDrive&) const = default;
};

class ConfigurableJoint : public Component {
public:
    ~ConfigurableJoint() override;

    Ref<Rigidbody> connectedBody;
    Vector3 anchor{0, 0, 0};  // on this body, in its local frame
    // Where the anchor sits on the connected body (world point without one); taken from the
    // rest pose unless autoConfigureConnectedAnchor is off.
    Vector3 connectedAnchor{0, 0, 0};
    bool autoConfigureConnectedAnchor = true;

    JointLimits limits;
    JointDrive angularDrive;
    // Passes of the solver over this joint each step; 0 takes the world's (Physics::
    // SetSolverIterations). Fewer is cheaper and softer: a limp body's joints need few.
    int solverPasses = 0;
    // The limb's wanted rotation against its rest pose; identity holds the rest pose.
    Quaternion targetRotation{1, 0, 0, 0};

    // Whether the constraint is in the simulation now.
    bool IsConnected() const;
    // This body's rotation in the connected body's frame at rest (identity before the first
    // connection). A wanted local rotation q becomes the target inverse(rest) * q.
    Quaternion RestLocalRotation() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend struct phys::Access;
    phys::JointRec* rec_ = nullptr;
};

}  // namespace engine
