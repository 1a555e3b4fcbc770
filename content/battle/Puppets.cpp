#include <memory>

#include "content/battle/Battle.h"
#include "engine/ragdoll/HumanoidConfig.h"
#include "game/core/Deps.h"

namespace content {

namespace {

using engine::LimbGroup;
using engine::RagdollMode;

struct GroupRow {
    LimbGroup group;
    float strength, damping, pin;
};

struct PuppetRow {
    const char* name;
    RagdollMode mode;  // while alive
    float driveStrength, driveDamping, pinStrength, maxStray;
    GroupRow groups[7];
};

// clang-format off
// Battle: kinematic while alive (a crowd of driven ragdolls costs far more than a frame; death
// still lets the limbs go limp); its drives follow the clips closely but give under blows in a
// fighter set Active. Merge: standing still on a piece, stiff. Throw: in flight the pelvis
// rides the piece and the limbs flail.
constexpr PuppetRow kPuppets[] = {
//   name              mode                   drive damp pin   stray   group           strength damping pin
    {"Battle puppet",  RagdollMode::Kinematic, 600,  30,  50,   0.6f, {{LimbGroup::Hips,  1,    1,   1},
                                                                      {LimbGroup::Spine, 1,    1,   0.15f},
                                                                      {LimbGroup::Head,  0.8f, 1,   0.1f},
                                                                      {LimbGroup::Arm,   0.9f, 1,   0.1f},
                                                                      {LimbGroup::Hand,  0.9f, 1,   0.1f},
                                                                      {LimbGroup::Leg,   1,    1,   0.15f},
                                                                      {LimbGroup::Foot,  1,    1,   0.15f}}},
    {"Merge puppet",   RagdollMode::Active,    800,  40,  60,   0.4f, {{LimbGroup::Hips,  1,    1,   1},
                                                                      {LimbGroup::Spine, 1,    1,   0.4f},
                                                                      {LimbGroup::Head,  1,    1,   0.3f},
                                                                      {LimbGroup::Arm,   1,    1,   0.3f},
                                                                      {LimbGroup::Hand,  1,    1,   0.3f},
                                                                      {LimbGroup::Leg,   1,    1,   0.4f},
                                                                      {LimbGroup::Foot,  1,    1,   0.4f}}},
    {"Throw puppet",   RagdollMode::Active,    300,  15,  50,   0.7f, {{LimbGroup::Hips,  1,    1,   1},
                                                                      {LimbGroup::Spine, 0.6f, 1,   0},
                                                                      {LimbGroup::Head,  0.4f, 1,   0},
                                                                      {LimbGroup::Arm,   0.2f, 1,   0},
                                                                      {LimbGroup::Hand,  0.2f, 1,   0},
                                                                      {LimbGroup::Leg,   0.3f, 1,   0},
                                                                      {LimbGroup::Foot,  0.3f, 1,   0}}},
};
// clang-format on

std::shared_ptr<engine::HumanoidConfig> Make(const PuppetRow& row) {
    auto c = std::make_shared<engine::HumanoidConfig>();
    c->name = row.name;
    c->aliveMode = row.mode;
    c->driveStrength = row.driveStrength;
    c->driveDamping = row.driveDamping;
    c->pinStrength = row.pinStrength;
    c->maxStray = row.maxStray;
    for (const GroupRow& g : row.groups) c->Group(g.group) = {g.strength, g.damping, g.pin};
    return c;
}

}  // namespace

void FillBattleAssets(game::Deps& deps) {
    deps.battlePuppet = Make(kPuppets[0]);
    deps.mergePuppet = Make(kPuppets[1]);
    deps.throwPuppet = Make(kPuppets[2]);
}

}  // namespace content
