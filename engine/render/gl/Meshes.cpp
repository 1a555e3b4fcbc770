/*
 * Generates the basic shapes on the CPU as interleaved positions and normals, six floats a vertex,
 * with 32-bit triangle indices. Each Make function appends vertices to a Builder and joins them by
 * the indices it gets back, with Cap and SphereBand supplying the round parts. Shapes are centred
 * on the origin with a radius or half-width of 0.5, so a model matrix's scale is the object's
 * size. Triangles wind counter-clockwise seen from outside, which face culling relies on.
 */
#include "internal/Meshes.h"

#include <cmath>

namespace engine::render {

namespace {
constexpr float kPi = 3.14159265358979f;

struct Builder {
    MeshData m;
    // Scales the normal to length 1, so callers may pass any length, and returns the new vertex's
    // index.
    uint32_t Vertex(float x, float y, float z, float nx, float ny, float nz) {
        float l = std::sqrt(nx * nx + ny * ny + nz * nz);
        if (l > 0) nx /= l, ny /= l, nz /= l;
        m.vertices.insert(m.vertices.end(), {x, y, z, nx, ny, nz});
        return uint32_t(m.vertices.size() / 6 - 1);
    }
    void Tri(uint32_t a, uint32_t b, uint32_t c) { m.indices.insert(m.indices.end(), {a, b, c}); }
    // Corners go around the edge in order; the split runs from a to c.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) { Tri(a, b, c), Tri(a, c, d); }
};

// A flat cap of radius 0.5 at height y, facing up (+1) or down (-1).
void Cap(Builder& b, int slices, float y, float facing) {
    // The rim repeats its first point at the end, so i + 1 needs no wrap-around.
    uint32_t centre = b.Vertex(0, y, 0, 0, facing, 0);
    uint32_t first = uint32_t(b.m.vertices.size() / 6);
    for (int i = 0; i <= slices; ++i) {
        float a = 2 * kPi * float(i) / float(slices);
        b.Vertex(0.5f * std::cos(a), y, 0.5f * std::sin(a), 0, facing, 0);
    }
    for (int i = 0; i < slices; ++i) {
        // Counter-clockwise seen from the side the cap faces.
        if (facing > 0) b.Tri(centre, first + i + 1, first + i);
        else b.Tri(centre, first + i, first + i + 1);
    }
}

// Latitude rings from angle lat0 to lat1 (radians from the north pole) of a sphere of radius
// 0.5 centred at height cy.
void SphereBand(Builder& b, int slices, int stacks, float lat0, float lat1, float cy) {
    // Counts from the vertices already there, so several bands can share one mesh.
    uint32_t base = uint32_t(b.m.vertices.size() / 6);
    for (int j = 0; j <= stacks; ++j) {
        float lat = lat0 + (lat1 - lat0) * float(j) / float(stacks);
        float y = std::cos(lat), r = std::sin(lat);
        for (int i = 0; i <= slices; ++i) {
            float a = 2 * kPi * float(i) / float(slices);
            float x = r * std::cos(a), z = r * std::sin(a);
            // The unit direction from the centre serves as the normal too.
            b.Vertex(0.5f * x, cy + 0.5f * y, 0.5f * z, x, y, z);
        }
    }
    int row = slices + 1;
    for (int j = 0; j < stacks; ++j)
        for (int i = 0; i < slices; ++i) {
            // a lies on the ring nearer the north pole, c right below it. At a pole the ring
            // shrinks to a point and one triangle of each quad collapses.
            uint32_t a = base + j * row + i, c = base + (j + 1) * row + i;
            b.Quad(a, a + 1, c + 1, c);
        }
}
}  // namespace

MeshData MakeBox() {
    Builder b;
    const float h = 0.5f;
    // Each face: normal, then two in-face axes u, v with u x v = normal.
    const float faces[6][9] = {
        {1, 0, 0, 0, 0, -1, 0, 1, 0}, {-1, 0, 0, 0, 0, 1, 0, 1, 0}, {0, 1, 0, 1, 0, 0, 0, 0, -1},
        {0, -1, 0, 1, 0, 0, 0, 0, 1}, {0, 0, 1, 1, 0, 0, 0, 1, 0},  {0, 0, -1, -1, 0, 0, 0, 1, 0},
    };
    for (auto& f : faces) {
        uint32_t v[4];
        // The signs walk the four corners in order. Each face has its own vertices, since a shared
        // corner could not hold three flat normals.
        const float su[4] = {-1, 1, 1, -1}, sv[4] = {-1, -1, 1, 1};
        for (int k = 0; k < 4; ++k)
            v[k] = b.Vertex(h * (f[0] + su[k] * f[3] + sv[k] * f[6]), h * (f[1] + su[k] * f[4] + sv[k] * f[7]),
                            h * (f[2] + su[k] * f[5] + sv[k] * f[8]), f[0], f[1], f[2]);
        b.Quad(v[0], v[1], v[2], v[3]);
    }
    return b.m;
}

MeshData MakeSphere(int slices, int stacks) {
    Builder b;
    SphereBand(b, slices, stacks, 0, kPi, 0);
    return b.m;
}

MeshData MakeCapsule(float height, int slices, int capStacks) {
    Builder b;
    // Height is in diameters. A height of 3 gives half = 1, and the caps add 0.5 at each end to
    // reach 1.5; a height of 1 or less gives a plain sphere.
    float half = std::fmax(0.0f, (height - 1.0f) * 0.5f);
    SphereBand(b, slices, capStacks, 0, kPi * 0.5f, half);
    // The straight part: rings at the two equators.
    uint32_t base = uint32_t(b.m.vertices.size() / 6);
    // These rings repeat the caps' edge positions and horizontal normals, so shading runs on
    // smoothly across the joint.
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i <= slices; ++i) {
            float a = 2 * kPi * float(i) / float(slices);
            float x = std::cos(a), z = std::sin(a);
            b.Vertex(0.5f * x, j == 0 ? half : -half, 0.5f * z, x, 0, z);
        }
    for (int i = 0; i < slices; ++i) {
        uint32_t a = base + i, c = base + slices + 1 + i;
        b.Quad(a, a + 1, c + 1, c);
    }
    SphereBand(b, slices, capStacks, kPi * 0.5f, kPi, -half);
    return b.m;
}

MeshData MakeCylinder(int slices) {
    Builder b;
    uint32_t base = uint32_t(b.m.vertices.size() / 6);
    // The side has horizontal normals; the caps bring rim vertices of their own, which keeps the
    // edge hard.
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i <= slices; ++i) {
            float a = 2 * kPi * float(i) / float(slices);
            float x = std::cos(a), z = std::sin(a);
            b.Vertex(0.5f * x, j == 0 ? 0.5f : -0.5f, 0.5f * z, x, 0, z);
        }
    for (int i = 0; i < slices; ++i) {
        uint32_t a = base + i, c = base + slices + 1 + i;
        b.Quad(a, a + 1, c + 1, c);
    }
    Cap(b, slices, 0.5f, 1);
    Cap(b, slices, -0.5f, -1);
    return b.m;
}

MeshData MakeCone(int slices) {
    Builder b;
    // Side normals lean up by the slope (radius 0.5 over height 1).
    for (int i = 0; i < slices; ++i) {
        float a0 = 2 * kPi * float(i) / float(slices), a1 = 2 * kPi * float(i + 1) / float(slices);
        float am = 0.5f * (a0 + a1);
        // The tip is repeated for each slice with the normal of the slice's middle angle, as one
        // shared tip could not suit every side.
        uint32_t tip = b.Vertex(0, 0.5f, 0, std::cos(am), 0.5f, std::sin(am));
        uint32_t p0 = b.Vertex(0.5f * std::cos(a0), -0.5f, 0.5f * std::sin(a0), std::cos(a0), 0.5f, std::sin(a0));
        uint32_t p1 = b.Vertex(0.5f * std::cos(a1), -0.5f, 0.5f * std::sin(a1), std::cos(a1), 0.5f, std::sin(a1));
        b.Tri(tip, p1, p0);
    }
    Cap(b, slices, -0.5f, -1);
    return b.m;
}

MeshData MakePlane() {
    Builder b;
    // Named around the square as a, c, d, e; the quad takes them the other way round, which makes
    // the face point up.
    uint32_t a = b.Vertex(-0.5f, 0, -0.5f, 0, 1, 0), c = b.Vertex(0.5f, 0, -0.5f, 0, 1, 0);
    uint32_t d = b.Vertex(0.5f, 0, 0.5f, 0, 1, 0), e = b.Vertex(-0.5f, 0, 0.5f, 0, 1, 0);
    b.Quad(a, e, d, c);
    return b.m;
}

MeshData MakeDisc(int slices) {
    Builder b;
    // Diameter 1, so scaling x and z by a diameter gives a disc of that size.
    Cap(b, slices, 0, 1);
    return b.m;
}

}  // namespace engine::render
