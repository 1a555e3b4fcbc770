#include "content/Layers.h"

#include <utility>

#include "engine/physics/Physics.h"

namespace content {

namespace {

// The pairs that meet. Fighters meet only opposing fighters (pairing) and players the
// island's volume; limbs land on the world, never on pairing volumes, each other or the
// board's pointer targets; the dead lie on the world alone. A weapon meets the world only once
// it lies loose: in hand it would only cost contact tests. Fighters, living or dead, pass
// through loose weapons: in the largest battles the fallen among the weapons they dropped cost
// a third of a frame in contact tests (and the weapons' blows kept them awake), and the living
// walking over them a tenth. Loose weapons pass through each other too, as the dead do: where
// the fallen lie thick their weapons pile up, and their tests against each other, and the
// time a pile takes to come to rest, were a fifteenth of the largest battle's frame.
constexpr std::pair<Layer, Layer> kMeet[] = {
    {Layer::World, Layer::World},
    {Layer::PlayerFighter, Layer::EnemyFighter},
    {Layer::PlayerFighter, Layer::EnemyTrigger},
    {Layer::Limb, Layer::World},
    {Layer::DeadLimb, Layer::World},
    {Layer::Weapon, Layer::World},
};

}  // namespace

void ApplyLayerTable() {
    // Layers the table does not name meet nothing either.
    for (int a = 0; a < 32; ++a)
        for (int b = 0; b < 32; ++b) engine::Physics::SetLayerCollision(a, b, false);
    for (const auto& [a, b] : kMeet) engine::Physics::SetLayerCollision(LayerIndex(a), LayerIndex(b), true);
}

}  // namespace content
