#include "engine/ragdoll/LimbJointLimits.h"

namespace engine {

namespace {

enum class JointKind { Spine, Neck, Shoulder, Elbow, Hip, Knee, Wrist, Ankle, Other };

struct KindLimits {
    JointKind kind;
    Vector3 low;   // degrees about x, y, z, when dead
    Vector3 high;
    Vector3 poseLow;  // when alive
    Vector3 poseHigh;
};

// Knees and elbows hinge one way with a little twist; shoulders, hips and the neck turn in
// a wide cone. Hanging limbs point down -y, so +x moves a knee's foot back and -x an
// elbow's hand forward. Knees and elbows pass straight by a few degrees, so a limb lying
// straight is not held against its stop.
constexpr KindLimits kLimits[] = {
    // kind               low                high             poseLow            poseHigh
    {JointKind::Spine,    {-20, -35, -25},   {45, 35, 25},    {-25, -40, -25},   {45, 40, 25}},
    {JointKind::Neck,     {-40, -60, -35},   {50, 60, 35},    {-40, -75, -35},   {50, 75, 35}},
    {JointKind::Shoulder, {-170, -60, -100}, {60, 60, 100},   {-180, -60, -110}, {60, 60, 110}},
    {JointKind::Elbow,    {-145, -45, -5},   {5, 45, 5},      {-145, -45, -125}, {5, 45, 125}},
    {JointKind::Hip,      {-110, -40, -45},  {35, 40, 45},    {-110, -40, -45},  {35, 40, 45}},
    {JointKind::Knee,     {-5, -10, -5},     {145, 10, 5},    {-5, -10, -5},     {145, 10, 5}},
    {JointKind::Wrist,    {-60, -40, -30},   {60, 40, 30},    {-60, -40, -30},   {110, 40, 30}},
    {JointKind::Ankle,    {-35, -15, -20},   {45, 15, 20},    {-35, -15, -20},   {45, 15, 20}},
    {JointKind::Other,    {-30, -30, -30},   {30, 30, 30},    {-30, -30, -30},   {30, 30, 30}},
};

JointKind KindOf(LimbGroup limb, LimbGroup parent) {
    switch (limb) {
        case LimbGroup::Hips:
        case LimbGroup::Spine: return JointKind::Spine;
        case LimbGroup::Head: return JointKind::Neck;
        case LimbGroup::Arm: return parent == LimbGroup::Arm ? JointKind::Elbow : JointKind::Shoulder;
        case LimbGroup::Leg: return parent == LimbGroup::Leg ? JointKind::Knee : JointKind::Hip;
        case LimbGroup::Hand: return JointKind::Wrist;
        case LimbGroup::Foot: return JointKind::Ankle;
        default: return JointKind::Other;
    }
}

}  // namespace

JointLimits HumanoidJointLimits(LimbGroup limb, LimbGroup parent, bool alive) {
    const JointKind kind = KindOf(limb, parent);
    JointLimits l;  // the joint itself holds the limb on its parent: linear axes locked
    for (const KindLimits& k : kLimits) {
        if (k.kind != kind) continue;
        l.angularMotion = {JointMotion::Limited, JointMotion::Limited, JointMotion::Limited};
        l.angularLow = alive ? k.poseLow : k.low;
        l.angularHigh = alive ? k.poseHigh : k.high;
    }
    // A dead body's limbs swing limp up to their stops; the stops cost the solver only there.
    l.nearStopsOnly = !alive;
    return l;
}

}  // namespace engine
