#pragma once
// Primitive meshes, each filling the unit box [-0.5, 0.5]^3 (a MeshRenderer scales it by its
// meshSize): vertices are position + normal, triangles wind counter-clockwise seen from
// outside.
#include <cstdint>
#include <vector>

namespace engine::render {

struct MeshData {
    std::vector<float> vertices;  // x y z nx ny nz
    std::vector<uint32_t> indices;
};

MeshData MakeBox();
MeshData MakeSphere(int slices = 28, int stacks = 18);
// A capsule of diameter 1 and total height `height` (>= 1) along y.
MeshData MakeCapsule(float height, int slices = 24, int capStacks = 8);
MeshData MakeCylinder(int slices = 28);
MeshData MakeCone(int slices = 28);
MeshData MakePlane();
// A flat disc of radius 0.5 in the xz plane, facing up (the shadow blob).
MeshData MakeDisc(int slices = 24);

}  // namespace engine::render
