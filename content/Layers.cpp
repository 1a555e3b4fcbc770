#include "content/Layers.h"

#include <utility>

#include "engine/physics/Physics.h"

namespace content {

namespace {

// The pairs that meet. Fighters meet only opposing fighters (pairing) and players the
// island's volume; limbs land on the world, never on pairing volumes, each other or the
// board's pointer targets; the dead lie on the world alone. A weapon meets the world and other
// weapons only once it lies loose: in hand it would only cost contact tests. Fighters, living
// or dead, pass through loose weapons: in the largest battles the fallen among the weapons they
// dropped cost a third of a frame in contact tests (and the weapons' blows kept them awake),
// and the living walking over them a tenth.
constexpr std::pair<Layer, Layer> kMeet[] = {
    {Layer::World, Layer::World},
    {Layer::PlayerFighter, Layer::EnemyFighter},
    {Layer::PlayerFighter, Layer::EnemyTrigger},
    {Layer::Limb, Layer::World},
    {Layer::DeadLimb, Layer::World},
    {Layer::Weapon, Layer::World},
    {Layer::Weapon, Layer::Weapon},
};

}  // namespace

void ApplyLayerTable() {
    // Layers the table does not name meet nothing either.
    for (int a = 0; a < 32; ++a)
        for (int b = 0; b < 32; ++b) engine::Physics::SetLayerCollision(a, b, false);
    for (const auto& [a, b] : kMeet) engine::Physics::SetLayerCollision(LayerIndex(a), LayerIndex(b), true);
}

}  // namespace content
