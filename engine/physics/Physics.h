#pragma once
// Queries and settings of the current world's physics.
#include <cstdint>
#include <span>

#include "engine/Camera.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class Collider;

struct RaycastHit {
    Ref<Collider> collider;  // none when nothing was hit
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};
    float distance = 0;
};

class Physics {
public:
    static constexpr uint32_t AllLayers = 0xFFFFFFFFu;
    // Nearest hit along the ray within maxDistance on the layers of mask; triggers count.
    // On a miss `hit` becomes the empty record and false is returned.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask = AllLayers);
    // Every enabled collider on the layers of mask whose shape reaches into the sphere (one
    // just touching it counts), triggers included, written into `out` in no set order.
    // Returns how many were written; a full buffer drops the rest. Allocates nothing.
    static int OverlapSphere(const Vector3& center, float radius, std::span<Collider*> out,
                             uint32_t layerMask = AllLayers);
    // The layer collision matrix: whether colliders on layers a and b touch.
    static void SetLayerCollision(int a, int b, bool collide);
    static bool LayersCollide(int a, int b);
    static void SetGravity(const Vector3& g);
    // Passes of the constraint solver per step (default 10): fewer is cheaper and softer.
    static void SetSolverIterations(int n);
};

}  // namespace engine
