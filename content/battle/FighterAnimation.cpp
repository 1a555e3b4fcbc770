#include "content/battle/FighterAnimation.h"

#include <map>
#include <memory>

namespace content {

using engine::PoseEase;
namespace st = fighter_states;

namespace {

// --- clips ----------------------------------------------------------------------------------
// Rotations are local to each bone, in degrees, applied z, then x, then y (engine::math::Euler).
// With arms and legs hanging along -y: x < 0 swings an arm or a leg forward and bends an elbow
// up, x > 0 bends a knee back and leans the chest or pelvis forward; z > 0 raises the right
// arm out to the side (z < 0 the left); y < 0 turns the right shoulder or hip forward. A held
// prop points along its hand's +z, so a hand's x sets where the blade or barrel points.
// Bones a clip does not list stay at rest in that clip.

struct ClipInfo {
    const char* state;
    float length;  // seconds
    bool loop;
    PoseEase ease;
};

const ClipInfo kClips[] = {
    {st::kIdle, 2.0f, true, PoseEase::Smooth},
    {st::kIdlePose0, 2.2f, false, PoseEase::Smooth},
    {st::kIdlePose1, 2.0f, false, PoseEase::Smooth},
    {st::kRun, 0.5f, true, PoseEase::Smooth},
    {st::kPunch, 0.6f, true, PoseEase::Linear},
    {st::kSword, 0.8f, true, PoseEase::Linear},
    {st::kRifle, 0.35f, true, PoseEase::Linear},
    {st::kHammer, 1.0f, true, PoseEase::Linear},
};

struct KeyRow {
    const char* state;
    const char* bone;
    float time;
    float x, y, z;
};

const KeyRow kKeys[] = {
    // idle: breathing, a slight sway, arms a little out, forearms bent so a weapon points ahead.
    {st::kIdle, "Pelvis", 0.0f, 0, 0, 1.5f},
    {st::kIdle, "Pelvis", 1.0f, 0, 0, -1.5f},
    {st::kIdle, "Chest", 0.0f, 3, 0, 0},
    {st::kIdle, "Chest", 1.0f, 6, 2, 0},
    {st::kIdle, "Head", 0.0f, 0, -4, 0},
    {st::kIdle, "Head", 1.0f, -3, 4, 0},
    {st::kIdle, "UpperArm.R", 0.0f, -8, 0, 10},
    {st::kIdle, "UpperArm.R", 1.0f, -5, 0, 14},
    {st::kIdle, "UpperArm.L", 0.0f, -8, 0, -10},
    {st::kIdle, "UpperArm.L", 1.0f, -5, 0, -14},
    {st::kIdle, "LowerArm.R", 0.0f, -30, 0, 0},
    {st::kIdle, "LowerArm.R", 1.0f, -36, 0, 0},
    {st::kIdle, "LowerArm.L", 0.0f, -30, 0, 0},
    {st::kIdle, "LowerArm.L", 1.0f, -36, 0, 0},
    {st::kIdle, "Hand.R", 0.0f, 20, 0, 0},
    {st::kIdle, "UpperLeg.R", 0.0f, 0, 0, 3},
    {st::kIdle, "UpperLeg.L", 0.0f, 0, 0, -3},

    // idle pose: hands on the hips, a look to the left and to the right.
    {st::kIdlePose0, "Head", 0.0f, 0, 0, 0},
    {st::kIdlePose0, "Head", 0.5f, 5, 60, 0},
    {st::kIdlePose0, "Head", 1.0f, 5, 60, 0},
    {st::kIdlePose0, "Head", 1.5f, 5, -60, 0},
    {st::kIdlePose0, "Head", 1.9f, 5, -60, 0},
    {st::kIdlePose0, "Head", 2.2f, 0, 0, 0},
    {st::kIdlePose0, "Chest", 0.0f, 3, 0, 0},
    {st::kIdlePose0, "Chest", 0.5f, 3, 20, 0},
    {st::kIdlePose0, "Chest", 1.0f, 3, 20, 0},
    {st::kIdlePose0, "Chest", 1.5f, 3, -20, 0},
    {st::kIdlePose0, "Chest", 1.9f, 3, -20, 0},
    {st::kIdlePose0, "Chest", 2.2f, 3, 0, 0},
    {st::kIdlePose0, "UpperArm.R", 0.0f, -8, 0, 10},
    {st::kIdlePose0, "UpperArm.R", 0.4f, 10, 0, 45},
    {st::kIdlePose0, "UpperArm.R", 1.9f, 10, 0, 45},
    {st::kIdlePose0, "UpperArm.R", 2.2f, -8, 0, 10},
    {st::kIdlePose0, "UpperArm.L", 0.0f, -8, 0, -10},
    {st::kIdlePose0, "UpperArm.L", 0.4f, 10, 0, -45},
    {st::kIdlePose0, "UpperArm.L", 1.9f, 10, 0, -45},
    {st::kIdlePose0, "UpperArm.L", 2.2f, -8, 0, -10},
    {st::kIdlePose0, "LowerArm.R", 0.0f, -30, 0, 0},
    {st::kIdlePose0, "LowerArm.R", 0.4f, 0, 0, -100},
    {st::kIdlePose0, "LowerArm.R", 1.9f, 0, 0, -100},
    {st::kIdlePose0, "LowerArm.R", 2.2f, -30, 0, 0},
    {st::kIdlePose0, "LowerArm.L", 0.0f, -30, 0, 0},
    {st::kIdlePose0, "LowerArm.L", 0.4f, 0, 0, 100},
    {st::kIdlePose0, "LowerArm.L", 1.9f, 0, 0, 100},
    {st::kIdlePose0, "LowerArm.L", 2.2f, -30, 0, 0},
    {st::kIdlePose0, "UpperLeg.R", 0.0f, 0, 0, 5},
    {st::kIdlePose0, "UpperLeg.L", 0.0f, 0, 0, -5},

    // idle pose: a double-biceps flex, chest out, chin up, pumped twice.
    {st::kIdlePose1, "Chest", 0.0f, 3, 0, 0},
    {st::kIdlePose1, "Chest", 0.45f, -10, 0, 0},
    {st::kIdlePose1, "Chest", 1.5f, -10, 0, 0},
    {st::kIdlePose1, "Chest", 2.0f, 3, 0, 0},
    {st::kIdlePose1, "Head", 0.0f, 0, 0, 0},
    {st::kIdlePose1, "Head", 0.45f, -10, 0, 0},
    {st::kIdlePose1, "Head", 1.5f, -10, 0, 0},
    {st::kIdlePose1, "Head", 2.0f, 0, 0, 0},
    {st::kIdlePose1, "UpperArm.R", 0.0f, -8, 0, 10},
    {st::kIdlePose1, "UpperArm.R", 0.45f, 0, 0, 90},
    {st::kIdlePose1, "UpperArm.R", 1.5f, 0, 0, 90},
    {st::kIdlePose1, "UpperArm.R", 2.0f, -8, 0, 10},
    {st::kIdlePose1, "UpperArm.L", 0.0f, -8, 0, -10},
    {st::kIdlePose1, "UpperArm.L", 0.45f, 0, 0, -90},
    {st::kIdlePose1, "UpperArm.L", 1.5f, 0, 0, -90},
    {st::kIdlePose1, "UpperArm.L", 2.0f, -8, 0, -10},
    {st::kIdlePose1, "LowerArm.R", 0.0f, -30, 0, 0},
    {st::kIdlePose1, "LowerArm.R", 0.45f, 0, 0, 115},
    {st::kIdlePose1, "LowerArm.R", 0.8f, 0, 0, 85},
    {st::kIdlePose1, "LowerArm.R", 1.1f, 0, 0, 120},
    {st::kIdlePose1, "LowerArm.R", 1.5f, 0, 0, 115},
    {st::kIdlePose1, "LowerArm.R", 2.0f, -30, 0, 0},
    {st::kIdlePose1, "LowerArm.L", 0.0f, -30, 0, 0},
    {st::kIdlePose1, "LowerArm.L", 0.45f, 0, 0, -115},
    {st::kIdlePose1, "LowerArm.L", 0.8f, 0, 0, -85},
    {st::kIdlePose1, "LowerArm.L", 1.1f, 0, 0, -120},
    {st::kIdlePose1, "LowerArm.L", 1.5f, 0, 0, -115},
    {st::kIdlePose1, "LowerArm.L", 2.0f, -30, 0, 0},
    {st::kIdlePose1, "UpperLeg.R", 0.0f, 0, 0, 7},
    {st::kIdlePose1, "UpperLeg.L", 0.0f, 0, 0, -7},

    // run: legs and arms swing in opposition, the body leans into the run. The pelvis lean
    // tilts the legs back, so the thighs carry 10 degrees more forward swing.
    {st::kRun, "Pelvis", 0.0f, 10, -8, 0},
    {st::kRun, "Pelvis", 0.25f, 10, 8, 0},
    {st::kRun, "Chest", 0.0f, 8, 14, 0},
    {st::kRun, "Chest", 0.25f, 8, -14, 0},
    {st::kRun, "Head", 0.0f, -15, 0, 0},
    {st::kRun, "UpperLeg.R", 0.0f, -50, 0, 0},
    {st::kRun, "UpperLeg.R", 0.25f, 25, 0, 0},
    {st::kRun, "UpperLeg.L", 0.0f, 25, 0, 0},
    {st::kRun, "UpperLeg.L", 0.25f, -50, 0, 0},
    {st::kRun, "LowerLeg.R", 0.0f, 15, 0, 0},
    {st::kRun, "LowerLeg.R", 0.25f, 25, 0, 0},
    {st::kRun, "LowerLeg.R", 0.375f, 95, 0, 0},
    {st::kRun, "LowerLeg.L", 0.0f, 25, 0, 0},
    {st::kRun, "LowerLeg.L", 0.125f, 95, 0, 0},
    {st::kRun, "LowerLeg.L", 0.25f, 15, 0, 0},
    {st::kRun, "UpperArm.R", 0.0f, 45, 0, 8},
    {st::kRun, "UpperArm.R", 0.25f, -50, 0, 8},
    {st::kRun, "UpperArm.L", 0.0f, -50, 0, -8},
    {st::kRun, "UpperArm.L", 0.25f, 45, 0, -8},
    {st::kRun, "LowerArm.R", 0.0f, -80, 0, 0},
    {st::kRun, "LowerArm.L", 0.0f, -80, 0, 0},
    {st::kRun, "Hand.R", 0.0f, 30, 0, 0},

    // punch: a boxer's guard, a right jab, back to guard, a left jab.
    {st::kPunch, "Pelvis", 0.0f, 5, 0, 0},
    {st::kPunch, "Pelvis", 0.08f, 5, -10, 0},
    {st::kPunch, "Pelvis", 0.3f, 5, 0, 0},
    {st::kPunch, "Pelvis", 0.38f, 5, 10, 0},
    {st::kPunch, "Chest", 0.0f, 8, 0, 0},
    {st::kPunch, "Chest", 0.08f, 12, -30, 0},
    {st::kPunch, "Chest", 0.16f, 12, -30, 0},
    {st::kPunch, "Chest", 0.3f, 8, 0, 0},
    {st::kPunch, "Chest", 0.38f, 12, 30, 0},
    {st::kPunch, "Chest", 0.46f, 12, 30, 0},
    {st::kPunch, "Head", 0.0f, -8, 0, 0},
    {st::kPunch, "Head", 0.08f, -8, 30, 0},
    {st::kPunch, "Head", 0.16f, -8, 30, 0},
    {st::kPunch, "Head", 0.3f, -8, 0, 0},
    {st::kPunch, "Head", 0.38f, -8, -30, 0},
    {st::kPunch, "Head", 0.46f, -8, -30, 0},
    {st::kPunch, "UpperArm.R", 0.0f, -55, 0, 12},
    {st::kPunch, "UpperArm.R", 0.08f, -95, 0, -5},
    {st::kPunch, "UpperArm.R", 0.16f, -95, 0, -5},
    {st::kPunch, "UpperArm.R", 0.3f, -55, 0, 12},
    {st::kPunch, "LowerArm.R", 0.0f, -110, 0, 0},
    {st::kPunch, "LowerArm.R", 0.08f, -5, 0, 0},
    {st::kPunch, "LowerArm.R", 0.16f, -5, 0, 0},
    {st::kPunch, "LowerArm.R", 0.3f, -110, 0, 0},
    {st::kPunch, "UpperArm.L", 0.0f, -55, 0, -12},
    {st::kPunch, "UpperArm.L", 0.3f, -55, 0, -12},
    {st::kPunch, "UpperArm.L", 0.38f, -95, 0, 5},
    {st::kPunch, "UpperArm.L", 0.46f, -95, 0, 5},
    {st::kPunch, "LowerArm.L", 0.0f, -110, 0, 0},
    {st::kPunch, "LowerArm.L", 0.3f, -110, 0, 0},
    {st::kPunch, "LowerArm.L", 0.38f, -5, 0, 0},
    {st::kPunch, "LowerArm.L", 0.46f, -5, 0, 0},
    {st::kPunch, "UpperLeg.L", 0.0f, -20, 0, -6},
    {st::kPunch, "LowerLeg.L", 0.0f, 25, 0, 0},
    {st::kPunch, "UpperLeg.R", 0.0f, 15, 0, 6},
    {st::kPunch, "LowerLeg.R", 0.0f, 20, 0, 0},

    // sword: guard, wind up over the right shoulder (blade up and back), a diagonal slash
    // down and across to the left, follow through, back to guard; a lunge on the right leg.
    {st::kSword, "Pelvis", 0.0f, 5, 0, 0},
    {st::kSword, "Chest", 0.0f, 5, 10, 0},
    {st::kSword, "Chest", 0.3f, -8, 25, 0},
    {st::kSword, "Chest", 0.42f, 18, -30, 0},
    {st::kSword, "Chest", 0.55f, 20, -35, 0},
    {st::kSword, "Head", 0.0f, -5, -10, 0},
    {st::kSword, "Head", 0.3f, -5, -20, 0},
    {st::kSword, "Head", 0.42f, -12, 25, 0},
    {st::kSword, "Head", 0.55f, -12, 30, 0},
    {st::kSword, "UpperArm.R", 0.0f, -40, 0, 20},
    {st::kSword, "UpperArm.R", 0.3f, -165, 0, 25},
    {st::kSword, "UpperArm.R", 0.42f, -70, 0, -25},
    {st::kSword, "UpperArm.R", 0.55f, -30, 0, -40},
    {st::kSword, "LowerArm.R", 0.0f, -50, 0, 0},
    {st::kSword, "LowerArm.R", 0.3f, -30, 0, 0},
    {st::kSword, "LowerArm.R", 0.42f, -5, 0, 0},
    {st::kSword, "LowerArm.R", 0.55f, -10, 0, 0},
    {st::kSword, "Hand.R", 0.0f, 60, 0, 0},
    {st::kSword, "Hand.R", 0.3f, 60, 0, 0},
    {st::kSword, "Hand.R", 0.42f, 85, 0, 0},
    {st::kSword, "Hand.R", 0.55f, 70, 0, 0},
    {st::kSword, "UpperArm.L", 0.0f, -30, 0, -25},
    {st::kSword, "UpperArm.L", 0.3f, -50, 0, -40},
    {st::kSword, "UpperArm.L", 0.42f, -10, 0, -50},
    {st::kSword, "UpperArm.L", 0.55f, -10, 0, -45},
    {st::kSword, "LowerArm.L", 0.0f, -45, 0, 0},
    {st::kSword, "UpperLeg.R", 0.0f, -30, 0, 5},
    {st::kSword, "LowerLeg.R", 0.0f, 30, 0, 0},
    {st::kSword, "UpperLeg.L", 0.0f, 20, 0, -5},
    {st::kSword, "LowerLeg.L", 0.0f, 15, 0, 0},

    // rifle: both arms forward, the left hand under the barrel; each shot kicks the barrel up
    // and the chest back, then settles on the aim again.
    {st::kRifle, "Chest", 0.0f, 6, 10, 0},
    {st::kRifle, "Chest", 0.04f, -6, 10, 0},
    {st::kRifle, "Chest", 0.2f, 6, 10, 0},
    {st::kRifle, "Head", 0.0f, 8, -10, 0},
    {st::kRifle, "Head", 0.04f, 0, -10, 0},
    {st::kRifle, "Head", 0.2f, 8, -10, 0},
    {st::kRifle, "UpperArm.R", 0.0f, -80, 0, -8},
    {st::kRifle, "UpperArm.R", 0.04f, -105, 0, -8},
    {st::kRifle, "UpperArm.R", 0.2f, -80, 0, -8},
    {st::kRifle, "LowerArm.R", 0.0f, -10, 0, 0},
    {st::kRifle, "LowerArm.R", 0.04f, -20, 0, 0},
    {st::kRifle, "LowerArm.R", 0.2f, -10, 0, 0},
    {st::kRifle, "Hand.R", 0.0f, 90, 0, 0},
    {st::kRifle, "Hand.R", 0.04f, 100, 0, 0},
    {st::kRifle, "Hand.R", 0.2f, 90, 0, 0},
    {st::kRifle, "UpperArm.L", 0.0f, -85, 0, 30},
    {st::kRifle, "UpperArm.L", 0.04f, -105, 0, 30},
    {st::kRifle, "UpperArm.L", 0.2f, -85, 0, 30},
    {st::kRifle, "LowerArm.L", 0.0f, -25, 0, 0},
    {st::kRifle, "UpperLeg.L", 0.0f, -15, 0, -6},
    {st::kRifle, "LowerLeg.L", 0.0f, 15, 0, 0},
    {st::kRifle, "UpperLeg.R", 0.0f, 10, 0, 6},
    {st::kRifle, "LowerLeg.R", 0.0f, 10, 0, 0},

    // hammer: both hands on the haft, raised high over the head (head of the hammer up and
    // back), smashed down in front with the body folding into the blow, held, then lifted.
    // The arms' forward swing makes up for the lean: at the blow pelvis, chest and arm add up
    // to arms reaching forward and down, the hammer's head meeting the ground ahead.
    {st::kHammer, "Pelvis", 0.0f, 5, 0, 0},
    {st::kHammer, "Pelvis", 0.45f, -5, 0, 0},
    {st::kHammer, "Pelvis", 0.6f, 15, 0, 0},
    {st::kHammer, "Pelvis", 0.75f, 15, 0, 0},
    {st::kHammer, "Chest", 0.0f, 10, 0, 0},
    {st::kHammer, "Chest", 0.45f, -18, 0, 0},
    {st::kHammer, "Chest", 0.6f, 35, 0, 0},
    {st::kHammer, "Chest", 0.75f, 32, 0, 0},
    {st::kHammer, "Head", 0.0f, -5, 0, 0},
    {st::kHammer, "Head", 0.45f, -15, 0, 0},
    {st::kHammer, "Head", 0.6f, -20, 0, 0},
    {st::kHammer, "Head", 0.75f, -20, 0, 0},
    {st::kHammer, "UpperArm.R", 0.0f, -60, 0, -10},
    {st::kHammer, "UpperArm.R", 0.45f, -175, 0, -5},
    {st::kHammer, "UpperArm.R", 0.6f, -95, 0, -12},
    {st::kHammer, "UpperArm.R", 0.75f, -90, 0, -12},
    {st::kHammer, "UpperArm.L", 0.0f, -60, 0, 10},
    {st::kHammer, "UpperArm.L", 0.45f, -175, 0, 5},
    {st::kHammer, "UpperArm.L", 0.6f, -95, 0, 12},
    {st::kHammer, "UpperArm.L", 0.75f, -90, 0, 12},
    {st::kHammer, "LowerArm.R", 0.0f, -20, 0, 0},
    {st::kHammer, "LowerArm.R", 0.45f, -40, 0, 0},
    {st::kHammer, "LowerArm.R", 0.6f, -5, 0, 0},
    {st::kHammer, "LowerArm.L", 0.0f, -20, 0, 0},
    {st::kHammer, "LowerArm.L", 0.45f, -40, 0, 0},
    {st::kHammer, "LowerArm.L", 0.6f, -5, 0, 0},
    {st::kHammer, "Hand.R", 0.0f, 75, 0, 0},
    {st::kHammer, "Hand.R", 0.45f, 80, 0, 0},
    {st::kHammer, "Hand.R", 0.6f, 85, 0, 0},
    {st::kHammer, "UpperLeg.R", 0.0f, -10, 0, 8},
    {st::kHammer, "UpperLeg.R", 0.45f, 0, 0, 8},
    {st::kHammer, "UpperLeg.R", 0.6f, -25, 0, 10},
    {st::kHammer, "UpperLeg.R", 0.75f, -25, 0, 10},
    {st::kHammer, "UpperLeg.L", 0.0f, -10, 0, -8},
    {st::kHammer, "UpperLeg.L", 0.45f, 0, 0, -8},
    {st::kHammer, "UpperLeg.L", 0.6f, -25, 0, -10},
    {st::kHammer, "UpperLeg.L", 0.75f, -25, 0, -10},
    {st::kHammer, "LowerLeg.R", 0.0f, 15, 0, 0},
    {st::kHammer, "LowerLeg.R", 0.45f, 5, 0, 0},
    {st::kHammer, "LowerLeg.R", 0.6f, 35, 0, 0},
    {st::kHammer, "LowerLeg.R", 0.75f, 35, 0, 0},
    {st::kHammer, "LowerLeg.L", 0.0f, 15, 0, 0},
    {st::kHammer, "LowerLeg.L", 0.45f, 5, 0, 0},
    {st::kHammer, "LowerLeg.L", 0.6f, 35, 0, 0},
    {st::kHammer, "LowerLeg.L", 0.75f, 35, 0, 0},
};

// The blow of the smash: the hammer's head meets the ground.
constexpr float kHammerDownTime = 0.6f;

// --- controller -------------------------------------------------------------------------
constexpr float kFade = 0.12f;         // between states
constexpr float kPoseEndFade = 0.25f;  // an idle pose settling back into idle

const std::map<std::string, engine::PoseClipRef>& Clips() {
    static const std::map<std::string, engine::PoseClipRef> clips = [] {
        std::map<std::string, engine::PoseClipRef> out;
        for (const auto& info : kClips) {
            auto clip = std::make_shared<engine::PoseClip>(info.state, info.length, info.loop, info.ease);
            for (const auto& k : kKeys)
                if (std::string(k.state) == info.state) clip->AddKey(k.bone, k.time, engine::math::Euler(k.x, k.y, k.z));
            out.emplace(info.state, std::move(clip));
        }
        return out;
    }();
    return clips;
}

engine::AnimatorControllerRef BuildController() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "Fighter";
    c->fade = kFade;
    const int attackSpeed = engine::Animator::StringToHash("attackAnimSpeed");
    c->SetFloatDefault("attackAnimSpeed", 1.0f);
    c->AddState(engine::AnimatorState::Posed(st::kIdle, FighterClip(st::kIdle)));
    c->AddState(engine::AnimatorState::Posed(st::kIdlePose0, FighterClip(st::kIdlePose0)));
    c->AddState(engine::AnimatorState::Posed(st::kIdlePose1, FighterClip(st::kIdlePose1)));
    c->AddState(engine::AnimatorState::Posed(st::kRun, FighterClip(st::kRun)));
    c->AddState(engine::AnimatorState::Posed(st::kPunch, FighterClip(st::kPunch), 1, attackSpeed));
    c->AddState(engine::AnimatorState::Posed(st::kSword, FighterClip(st::kSword), 1, attackSpeed));
    c->AddState(engine::AnimatorState::Posed(st::kRifle, FighterClip(st::kRifle), 1, attackSpeed));
    c->AddState(engine::AnimatorState::Posed(st::kHammer, FighterClip(st::kHammer), 1, attackSpeed,
                                             {{kHammerDownTime, "OnHammerDown"}}));
    c->defaultState = c->StateIndex(st::kIdle);
    // One transition fires per step, in this order: when the fighter logic sets "run" and then
    // an attack in one frame, the run comes first and the attack (re)starts on the next step.
    c->AddTriggerTransition("", st::kIdle, "setIdle");
    c->AddTriggerTransition("", st::kRun, "run");
    c->AddTriggerTransition("", st::kPunch, "fightAttack");
    c->AddTriggerTransition("", st::kSword, "swordAttack");
    c->AddTriggerTransition("", st::kRifle, "shoot");
    c->AddTriggerTransition("", st::kHammer, "hummerAttack");
    // Idle poses only from idle: during a run or an attack "setIdlePose" waits, unconsumed.
    c->AddTriggerTransition(st::kIdle, st::kIdlePose0, "setIdlePose", "idlePose", 0);
    c->AddTriggerTransition(st::kIdle, st::kIdlePose1, "setIdlePose", "idlePose", 1);
    c->AddEndTransition(st::kIdlePose0, st::kIdle, kPoseEndFade);
    c->AddEndTransition(st::kIdlePose1, st::kIdle, kPoseEndFade);
    return c;
}

}  // namespace

engine::PoseClipRef FighterClip(const std::string& state) {
    const auto& clips = Clips();
    auto it = clips.find(state);
    return it == clips.end() ? nullptr : it->second;
}

engine::AnimatorControllerRef MakeFighterController() {
    static const engine::AnimatorControllerRef controller = BuildController();
    return controller;
}

}  // namespace content
