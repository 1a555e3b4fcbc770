#pragma once
// How far a ragdoll's joints may turn, per kind of humanoid joint. The kind follows from the
// limb's group and its parent limb's: an arm under an arm is an elbow, a leg under a leg a
// knee, an arm under the spine a shoulder, and so on.
#include "engine/physics/ConfigurableJoint.h"
#include "engine/ragdoll/HumanoidConfig.h"

namespace engine {

// Angles against the rig's rest pose, in the limb's own axes: x bends (+x swings the lower
// end backwards), y twists along the limb, z swings it sideways. A living body's limits are
// wider where the fighters' clips pose past a body's (a flexed forearm swings in z); a dead
// one folds only as a body does.
JointLimits HumanoidJointLimits(LimbGroup limb, LimbGroup parent, bool alive);

}  // namespace engine
