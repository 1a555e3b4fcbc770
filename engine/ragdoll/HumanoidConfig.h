#pragma once
// How a ragdoll's limbs follow the animated pose: one data asset per look (standing on the
// board, flying in a throw, fighting, a weapon's own stance). Applying a config to a ragdoll
// sets the drives of every limb from its group's row, and the mode the look wants.
#include <array>
#include <cstddef>
#include <optional>

#include "engine/Asset.h"

namespace engine {

enum class RagdollMode { Active = 0, Kinematic, Disabled };

enum class LimbGroup : int { Hips = 0, Spine, Head, Arm, Hand, Leg, Foot, Prop, Count };

struct LimbGroupDrive {
    float strength = 1;   // scales the config's drive strength (0: the limb hangs loose)
    float damping = 1;    // scales the config's drive damping
    float pin = 0;        // 0..1: how hard the limb is pulled to its animated world place
};

class HumanoidConfig : public DataAsset {
public:
    // Angular drive of every joint toward the animated local rotation (torque per radian,
    // and per radian per second). The physics holds a spring to what its step can keep
    // stable for the limb's weight, so strength past that changes little, while damping much
    // above this stiffens every joint against the pose.
    float driveStrength = 600;
    float driveDamping = 0.05f;
    // Pull of pinned limbs toward their animated world position and rotation: the rate (1/s)
    // at which a limb of pin 1 closes the gap to its bone, at most the whole gap in one step.
    // Lower pins blend the pull with the limb's own motion.
    float pinStrength = 50;
    // A limb farther than this (metres) from its animated place is put back on the pose.
    float maxStray = 0.6f;
    // Solver passes over each joint of a living ragdoll, whatever the world's (a dead one's
    // joints, only holding the limbs together, take fewer).
    int jointSolverPasses = 10;
    // The mode a living ragdoll takes when this config is applied (none: it keeps its own).
    // A look that only has to show the clips is cheaper kinematic; one that wobbles is Active.
    std::optional<RagdollMode> aliveMode;
    // The pelvis holds the body up, pinned fully; the rest are pinned partly: the pins carry
    // the fighters' fast swings, which a joint's spring alone trails, and still let a push
    // show. A config for a looser look lowers them.
    std::array<LimbGroupDrive, static_cast<size_t>(LimbGroup::Count)> groups{
        LimbGroupDrive{1, 1, 1},    LimbGroupDrive{1, 1, 0.3f}, LimbGroupDrive{1, 1, 0.3f},
        LimbGroupDrive{1, 1, 0.3f}, LimbGroupDrive{1, 1, 0.3f}, LimbGroupDrive{1, 1, 0.3f},
        LimbGroupDrive{1, 1, 0.3f}, LimbGroupDrive{1, 1, 0.3f}};

    LimbGroupDrive& Group(LimbGroup g) { return groups[static_cast<size_t>(g)]; }
    const LimbGroupDrive& Group(LimbGroup g) const { return groups[static_cast<size_t>(g)]; }
};

}  // namespace engine
