#pragma once
// The physics layers of the level scene and which of them meet: the one table the content
// builders and the pointer ray read.
#include <cstdint>

namespace content {

enum class Layer : int {
    World = 0,          // ground, island, enemy portal: what bodies land on
    BoardTarget = 6,    // cells, start control, the portal's tap volume: the pointer ray only
    PlayerFighter = 8,  // a player fighter's pairing capsule, on the object with PlayerFighter
    EnemyFighter = 9,   // an enemy's pairing capsule
    EnemyTrigger = 10,  // the island's trigger volume
    Limb = 11,          // ragdoll limb bodies of the living
    Weapon = 12,        // a loose weapon, dropped by its dead holder
    HeldWeapon = 13,    // a weapon in hand or on the board: meets nothing
    DeadLimb = 14,      // the limbs of a dead ragdoll
};

constexpr int LayerIndex(Layer l) { return static_cast<int>(l); }
constexpr uint32_t LayerBit(Layer l) { return 1u << static_cast<unsigned>(l); }

// What the pointer ray of the merge phase may hit.
constexpr uint32_t kPointerMask = LayerBit(Layer::World) | LayerBit(Layer::BoardTarget);

// Writes the table into the current world's layer collision matrix: every pair of layers
// meets only when listed there (a layer it does not name meets nothing).
void ApplyLayerTable();

}  // namespace content
