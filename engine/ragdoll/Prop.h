#pragma once
// Holdable props and the hands that hold them.
//
// A Prop is something a ragdoll can hold (a weapon): it has a body, and the hand holds it by
// placing it at the hand with the prop's grip at the hand's grip point. A PropRoot is a hand:
// its current prop is what it should hold; the hand takes a new current prop in hand, or lets
// the old one go, at its next update (the next physics step), calling the prop's OnPickUp and
// OnDrop. DropNow lets the held prop go at once. A held prop shares the body group of the
// ragdoll found up the hand's parents, so it never knocks its holder's own limbs about.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ragdoll/HumanoidConfig.h"

namespace engine {

class PropRoot;
class Rigidbody;

class Prop : public Component {
public:
    // The prop's grip: where the hand holds it, in the prop's local space.
    Vector3 gripOffset{0, 0, 0};
    Quaternion gripRotation{1, 0, 0, 0};
    LimbGroup group = LimbGroup::Prop;

    bool IsHeld() const { return static_cast<bool>(holder_); }

    virtual void OnPickUp(PropRoot& /*root*/) {}
    virtual void OnDrop() {}

    // A prop let go settles: once it has lain still for a moment it falls asleep where it
    // lies, as a dead body does (a weapon on rounded limbs would rock for ever).
    void OnPhysicsStep() override;
    // Authored: asleep where it lies, a loose prop leaves the simulation (its body and the
    // colliders at and under its object off) until a hand takes it, for a world where nothing
    // could strike it again (its layer meets only unmoving ground), as a ragdoll's
    // leaveSimulationAtRest.
    bool leaveSimulationAtRest = false;

private:
    friend class PropRoot;
    void SetResting(bool on);
    Ref<PropRoot> holder_;
    Ref<Rigidbody> loose_;  // its body while it lies loose
    int stillSteps_ = 0;
    bool resting_ = false;  // loose, asleep and out of the simulation
};

class PropRoot : public Component {
public:
    // What the hand should hold; none lets go. Applied at the hand's next update.
    void SetCurrentProp(Prop* p) { current_ = p; }
    Prop* CurrentProp() const { return current_.get(); }
    // What the hand holds right now.
    Prop* HeldProp() const { return held_.get(); }
    // Lets the held prop go at once (its OnDrop runs inside this call). The current prop is
    // left as set, so a prop dropped here and still current is taken again at the next update.
    void DropNow();

    void OnPhysicsStep() override;
    void OnAfterFrame() override;
    void OnDisable() override;

private:
    void Take(Prop& p);
    void Release();
    void PlaceHeld();

    Ref<Prop> current_;
    Ref<Prop> held_;
};

}  // namespace engine
