#pragma once
// Rigid bodies: kinematic ones are moved and turned to a pose at the next physics step;
// dynamic ones have mass, gravity, impulses, forces and explosion forces. A kinematic body's
// velocity is the motion of its last move; made dynamic, it flies on with that motion.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

namespace phys {
struct BodyRec;
struct Access;
}  // namespace phys

enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };

class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    float mass = 1;
    float drag = 0;
    float angularDrag = 0.05f;
    // Bodies sharing a nonzero group never touch each other (one ragdoll's limbs and what it
    // holds). Read when a body enters the simulation, so set it before its first step.
    uint32_t collisionGroup = 0;
    // A dynamic body whose speed (m/s) and turn rate (rad/s) stayed below this for half a
    // second falls asleep, with what it touches if that is still too: it costs nothing until
    // something strikes it, a push, a move by hand, a joint change, or the removal of
    // something near it that it can touch wakes it; what merely rests on it leaves it asleep.
    // Trigger contacts of a sleeping body are still reported. 0 (the default) never sleeps.
    float sleepThreshold = 0;
    bool IsSleeping() const;
    // Whether the body touched something solid at the last physics step.
    bool IsTouching() const;
    // Puts a dynamic body with a sleep threshold to sleep now, where it is, as if it had been
    // still for half a second; it wakes as such a body does. Does nothing to others, or to a
    // body that has not had its first step.
    void Sleep();

    bool IsKinematic() const { return isKinematic_; }
    void SetKinematic(bool on);
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool on);

    // Kinematic moves, applied at the next physics step.
    void MovePosition(const Vector3& p);
    void MoveRotation(const Quaternion& q);

    Vector3 Velocity() const;
    void SetVelocity(const Vector3& v);
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(const Vector3& v);

    void AddForce(const Vector3& f, ForceMode mode = ForceMode::Force);
    // Pushes away from `center`, scaled down linearly with distance; nothing beyond radius.
    void AddExplosionForce(float force, const Vector3& center, float radius, ForceMode mode = ForceMode::Force);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    bool isKinematic_ = false;
    bool useGravity_ = true;

private:
    friend struct phys::Access;
    phys::BodyRec* rec_ = nullptr;
};

}  // namespace engine
